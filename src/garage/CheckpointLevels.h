#pragma once
// A list of 21 levels. In the garage its level buttons lose their locks as the driving game
// records levels completed; in the play scene ("OyunYedek") it switches on the level chosen.
// CheckpointLevels is the list of checkpoint races ("CheckpointN"n, "CheckpointPlayNew");
// ParkingLevels the parking tasks ("LevelN"n, "LevelPlayNew").
#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"

#include <array>
#include <string>

class CheckpointLevels : public Behaviour {
public:
    static constexpr int kLevels = 21;

    Ref<GameObject> loading;                              // the loading overlay
    Ref<AudioSource> click;                               // button sound
    std::array<Ref<GameObject>, kLevels - 1> Level;       // Level2 ... Level21: lock overlays of buttons 2..21
    std::array<Ref<GameObject>, kLevels> LevelGame;       // Level1Game ... Level21Game: the level content

    CheckpointLevels() : CheckpointLevels("CheckpointN", "CheckpointPlayNew") {}

    void Start() override;
    // Level buttons Level1Play ... Level21Play: choose level k and load the play scene.
    void LevelPlay(int k);
    // The lock overlay of level k (2..21), or an absent reference.
    Ref<GameObject> LockOf(int k) const;

protected:
    CheckpointLevels(std::string doneKey, std::string playKey)
        : doneKey_(std::move(doneKey)), playKey_(std::move(playKey)) {}

private:
    void HideUnlockedLocks();
    void SwitchOnChosenLevel();
    std::string doneKey_;
    std::string playKey_;
};

class ParkingLevels : public CheckpointLevels {
public:
    ParkingLevels() : CheckpointLevels("LevelN", "LevelPlayNew") {}
};
