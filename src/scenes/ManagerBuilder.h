#pragma once
// The scene's managers, each on an object of its own: the advertisement managers (which keep
// a single instance across scene loads), money, score, the save-file keeper and its template
// table, the wave spawner, the day and night cycle, the settings and the pickup sounds.
//
// Order matters where Starts depend on each other (our engine runs them in creation order):
// the settings must start after the player controller, so CreateSettings is called once the
// player exists.
#include <vector>

struct DefenceTemplates;
struct Hud;
struct PlayerRig;
class AmbientColorChanger;
class GameObject;
class MoneyManager;
class ScoreManager;
class SettingsManager;
class Transform;
class World;
class ZombieSpawner;

struct Managers {
    MoneyManager* money = nullptr;
    ScoreManager* score = nullptr;
    ZombieSpawner* spawner = nullptr;
    AmbientColorChanger* cycle = nullptr;
    SettingsManager* settings = nullptr;
};

class ManagerBuilder {
public:
    static constexpr float kSpawnDelay = 1.0f;  // s between two zombies of a wave

    static void CreateServices(World& world);
    static Managers CreateEconomy(World& world, const Hud& hud, const DefenceTemplates& defences);
    static void CreateNightLoop(World& world, Managers& managers, const Hud& hud, const PlayerRig& player,
                                const std::vector<Transform*>& spawnPoints, const std::vector<GameObject*>& zombies);
    static void CreateSettings(World& world, Managers& managers, const Hud& hud);
    static void CreatePickupSounds(World& world);
};
