#pragma once
// The defences of the scene itself: a few barricades and one turret placed by hand near the
// player's start. They carry no save-file identifier, so the save file never lists them.
struct DefenceTemplates;
class World;

class DefenceBuilder {
public:
    static void PlaceStartingDefences(World& world, const DefenceTemplates& defences);
};
