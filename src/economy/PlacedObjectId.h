#pragma once
// The identifier by which a placed defence is known in the save file. A defence component
// (Barikat, AutoTurret, Mine) derives from it next to Behaviour; the save file's respawn finds
// it on the recreated object and hands the saved identifier over, and the defence passes it to
// SaveManager::UnregisterObject when it goes.
#include <string>

class PlacedObjectId {
public:
    std::string uniqueID;  // the save entry's identifier; empty for an object placed in the scene by hand

    PlacedObjectId() = default;
    PlacedObjectId(const PlacedObjectId&) = default;
    PlacedObjectId& operator=(const PlacedObjectId&) = default;
    virtual ~PlacedObjectId() = default;
};
