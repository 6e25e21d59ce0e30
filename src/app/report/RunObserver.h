#pragma once
// Watches a running game scene from the outside and tells what happened in it, frame by
// frame: a night's wave was built, a night was survived, the player died (and what became of
// the revive offer), a skill step was taken, a weapon was bought or equipped. It reads only
// what the game shows of itself: the spawner's counts, the persisted level, kill count, skill
// row levels, owned and last weapons, the player's health and death screens, the money and
// score, the armory's prices, and how often the muzzle flash and the grenade pin have played.
#include "common/KillSource.h"
#include "economy/SaveManager.h"
#include "platform/core/Ref.h"

#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

class AudioSource;
class BarikatMarket;
class MoneyManager;
class ParticleSystem;
class PlayerHealth;
class ScoreManager;
class ThirdPersonCharacterController;
class TutorialManager;
class UrunPrice;
class World;
class ZombieSpawner;

struct RunEvent {
    enum class Kind { NightStart, NightEnd, ReviveOffer, Death, Buy, Place, Skill, Weapon, Tutorial };
    Kind kind = Kind::NightStart;
    int night = 0;        // the night the event belongs to
    // NightStart
    int wave = 0;         // zombies the wave holds
    std::vector<std::pair<std::string, int>> kinds;  // the wave by kind name, in template order; sums to wave
    // NightEnd
    int spawned = 0;      // zombies released during the night
    int killed = 0;       // zombies killed during the night
    int money = 0;
    int score = 0;
    float health = 0;
    float maxHealth = 0;
    int shots = 0;        // shots fired during the night
    int grenades = 0;     // grenades thrown during the night
    int defences = 0;     // placed defences still standing at the night's end
    KillSources::Tally killsBy{};  // the night's kills by what dealt the killing hit; they add up to killed
    double clearSeconds = 0;       // game seconds from the wave's first release timer to its last kill
    // ReviveOffer: the player is down and may come back; Death: how the fall ended
    bool reviveOffered = false;
    std::string choice;   // "revive", "decline" or "final"
    // Buy (money: the balance after it)
    std::string item;     // "wooden", "grenade", "mine", "Smg", ...
    int price = 0;        // also Weapon
    // Place
    std::string type;     // the save file's type key: "Barikat_wooden", "Turret_Smg", "Mine"
    std::string id;       // its identifier in the save file
    float x = 0, z = 0;   // where it stands
    float yaw = 0;        // degrees, 0 to below 360
    // Skill: a step was taken (by day: night is the night the day leads to)
    int row = 0;          // 0 speed, 1 reload, 2 health, 3 regeneration
    int level = 0;        // steps now taken in that row
    // Weapon: bought (price paid) or an owned one equipped (price 0); by day, as Skill
    std::string weapon;
    // Tutorial
    int step = 0;         // the tutorial's step after the change (9999 once it is over)
};

class RunObserver {
public:
    explicit RunObserver(World& world) : world_(world) {}

    // Looks at the scene after a frame; returns what happened in it, in order.
    std::vector<RunEvent> Observe();
    // The run has ended (a final death, or a declined revive).
    bool runOver() const { return runOver_; }

private:
    void FindParts();
    void CountShotsAndThrows();
    void WatchWave(std::vector<RunEvent>& events);
    void WatchDeath(std::vector<RunEvent>& events);
    void WatchSkills(std::vector<RunEvent>& events);
    void WatchWeapons(std::vector<RunEvent>& events);
    // The day: what the supplies market sold and what joined the save file's list.
    void WatchPurchases(std::vector<RunEvent>& events);
    void WatchPlacements(std::vector<RunEvent>& events);
    void RememberList(const std::vector<SaveManager::SavedObject>& placed);
    static int StandingDefences();
    void WatchTutorial(std::vector<RunEvent>& events);
    RunEvent Death(const std::string& choice, bool offered) const;
    static int Night();
    static int Kills();

    World& world_;
    uint64_t prefsRevision_ = 0;  // the preference store's revision at the last look; 0 before it
    bool prefsChanged_ = true;    // something was written since the look before this one
    int nightNow_ = 1;            // the stored night, read again whenever the store changed
    Ref<ZombieSpawner> spawner_;
    Ref<PlayerHealth> health_;
    Ref<ThirdPersonCharacterController> controller_;
    Ref<MoneyManager> money_;
    Ref<ScoreManager> score_;
    Ref<TutorialManager> tutorial_;
    int tutorialStep_ = -1;  // the step last reported; -1 before the first look

    // Shots and throws are counted on effects that a scene reload or weapon change replaces.
    Ref<ParticleSystem> flash_;
    int flashPlays_ = 0;
    int shotsBefore_ = 0;
    Ref<AudioSource> pin_;
    int pinPlays_ = 0;
    int throwsBefore_ = 0;

    bool spawning_ = false;    // the spawner was releasing last frame
    bool inNight_ = false;     // a wave was built and the night has not ended
    int night_ = 0;
    int spawned_ = 0;
    int killsAtStart_ = 0;
    int shotsAtStart_ = 0;
    int throwsAtStart_ = 0;
    double waveStartTime_ = 0;  // game time the wave began releasing

    // Purchases are heard from the market as they happen, and handed out after the frame.
    Ref<BarikatMarket> market_;
    std::shared_ptr<std::vector<RunEvent>> sold_ = std::make_shared<std::vector<RunEvent>>();
    std::set<std::string> listed_;  // identifiers of the save file's list seen so far
    std::vector<std::string> lastList_;  // the list's identifiers as last looked at, in order
    bool listSeen_ = false;         // listed_ holds the list of the current keeper

    bool deathSeen_ = false;   // the current player's death has been noticed
    bool offerOpen_ = false;   // the revive screen is up and not yet answered
    int deathNight_ = 0;
    bool runOver_ = false;

    std::array<int, 4> rowLevels_{-1, -1, -1, -1};  // stored skill row levels last seen; -1 before the first look
    std::vector<Ref<UrunPrice>> items_;             // the armory's items of the current scene
    std::vector<bool> owned_;                       // each item's stored ownership last seen
    std::vector<std::string> ownedKeys_;            // each item's ownership key, made once a scene
    std::string lastWeapon_;                        // the stored last weapon last seen
};
