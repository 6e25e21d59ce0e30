#pragma once
// The day's defence shopping and placing: the three placement controllers on the player (their
// previews, templates and screen controls), the supplies market that fills them, and the
// buttons of the supplies screen and the placement panels.
//
// Entering a placement panel hides the day buttons and the next-night control and shows the
// active preview; its close button brings them back. The mine panel also closes by itself
// after the last mine.
struct DefenceTemplates;
struct Hud;
struct PlacementHud;
struct PlayerRig;
class BarikatMarket;
class BarikatSpawner;
class MineSpawner;
class MoneyManager;
class PlacementController;
class PlacementCountUi;
class TurretSpawner;
class World;

struct Placement {
    BarikatSpawner* barricades = nullptr;
    TurretSpawner* turrets = nullptr;
    MineSpawner* mines = nullptr;
    BarikatMarket* market = nullptr;
};

class PlacementBuilder {
public:
    static constexpr float kAhead = 2.5f;  // m in front of the player a preview stands

    static Placement Build(World& world, const Hud& hud, const PlayerRig& player, const DefenceTemplates& defences,
                           MoneyManager* money);

private:
    static BarikatSpawner* BuildBarricades(World& world, const Hud& hud, const PlayerRig& player,
                                           const DefenceTemplates& defences);
    static TurretSpawner* BuildTurrets(World& world, const Hud& hud, const PlayerRig& player,
                                       const DefenceTemplates& defences);
    static MineSpawner* BuildMines(World& world, const Hud& hud, const PlayerRig& player,
                                   const DefenceTemplates& defences);
    static BarikatMarket* BuildMarket(World& world, const Hud& hud, const Placement& placement, const PlayerRig& player,
                                      MoneyManager* money);
    static void WireCounts(PlacementCountUi& ui, const Hud& hud, const PlacementHud& controls);
    static void BindTyped(PlacementController* controller, const Hud& hud, const PlacementHud& controls);
    static void BindMines(MineSpawner* mines, const Hud& hud);
    static void BindSupplies(BarikatMarket* market, const Hud& hud);
};
