/*
 * Sets up everything the player places or buys by day: a controller each for barricades, turrets
 * and mines on the player's object, a market on its own object, and the HUD buttons that drive
 * them. Build first makes the controllers, then the market that points at them, and binds the
 * buttons only once both exist. Opening a placement panel hides the day screen and closing it
 * brings the day screen back, through listeners added to the buttons. Rows, prices and buy methods
 * of the market are matched purely by position, so their lists have to stay in one order.
 */
#include "scenes/PlacementBuilder.h"

#include "defences/BarikatSpawner.h"
#include "defences/MineSpawner.h"
#include "defences/TurretSpawner.h"
#include "market/BarikatMarket.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "economy/MoneyManager.h"
#include "hud/GhostDrag.h"
#include "hud/ShopRowLook.h"
#include "platform/input/Joystick.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/ThirdPersonCharacterController.h"
#include "scenes/DefenceTemplates.h"
#include "scenes/Hud.h"
#include "scenes/PlayerBuilder.h"
#include "scenes/SceneLayers.h"

#include <array>
#include <string>

namespace {

// Only the level's obstacles and the defences carry the tags that block a placement; asking no
// other layer spares the blocking test the floor the preview stands in, every frame of the day.
constexpr int kBlockingLayers = SceneLayers::Mask(SceneLayers::Default) | SceneLayers::Mask(SceneLayers::Defence);

// The source sits on a new child of `parent`, so it moves with it, and stays silent until
// something plays it.
AudioSource* Sound(World& world, Transform* parent, const std::string& name, AudioClipPtr clip) {
    AudioSource* s = world.CreateGameObject(name, parent)->AddComponent<AudioSource>();
    s->playOnAwake = false;
    s->clip = std::move(clip);
    return s;
}

// A click that shows or hides an object, whatever it is by then.
void Sets(Button* button, GameObject* target, bool active) {
    // The listener may outlive the target, so it holds a Ref and tests it at each click; once the
    // object is gone the click does nothing.
    Ref<GameObject> ref(target);
    button->onClick.AddListener([ref, active] {
        if (ref) ref->SetActive(active);
    });
}

// The day screen gives way to a placement panel, and comes back when it closes.
void EntersPlacement(Button* open, const Hud& hud, GameObject* panel) {
    // Each call adds one more listener to the same button, so a button must be bound once only.
    Sets(open, hud.mainPanel, false);
    Sets(open, hud.nextNightButton, false);
    Sets(open, panel, true);
}

// Undoes EntersPlacement object by object. Whatever is hidden there has to be shown again here, or
// the day screen comes back incomplete.
void LeavesPlacement(Button* close, const Hud& hud, GameObject* panel) {
    Sets(close, panel, false);
    Sets(close, hud.mainPanel, true);
    Sets(close, hud.nextNightButton, true);
}

}  // namespace

Placement PlacementBuilder::Build(World& world, const Hud& hud, const PlayerRig& player,
                                  const DefenceTemplates& defences, MoneyManager* money) {
    Placement p;
    p.barricades = BuildBarricades(world, hud, player, defences);
    p.turrets = BuildTurrets(world, hud, player, defences);
    p.mines = BuildMines(world, hud, player, defences);
    // BuildMarket copies the three controllers out of p, so they must be in it by now; p.market
    // itself is still null during the call.
    p.market = BuildMarket(world, hud, p, player, money);
    // The listeners take the component pointers as they are now, so binding has to follow all the
    // building above.
    BindTyped(p.barricades, hud, hud.barricades);
    BindTyped(p.turrets, hud, hud.turrets);
    BindMines(p.mines, hud);
    BindSupplies(p.market, hud);

    GhostDrag* drag = hud.ghostDragSurface->AddComponent<GhostDrag>();
    drag->stick = hud.movementJoystick;
    // The casts give both controllers their common base type, which the braced list needs. The
    // loop reads barikatlar, filled by BuildBarricades and BuildTurrets.
    for (PlacementController* c : {static_cast<PlacementController*>(p.barricades), static_cast<PlacementController*>(p.turrets)})
        for (const auto& entry : c->barikatlar) drag->ghosts.push_back(entry.mevcutPrefab);
    // Mines have no list of kinds, so their one preview is added by itself.
    drag->ghosts.push_back(p.mines->mevcutBarikat);
    return p;
}

// Shared by all three spawners, which differ only in the PlacementHud they pass. It also sets
// mevcutBarikatUI, which BuildMines replaces afterwards.
void PlacementBuilder::WireCounts(PlacementCountUi& ui, const Hud& hud, const PlacementHud& controls) {
    ui.barikatCountButton = controls.openButton;
    ui.barikatCountText = controls.openButtonBadge;
    ui.barikatCountTextReal = controls.totalText;
    ui.barikatCountTextReal2 = controls.activeText;
    ui.MainKismi = hud.mainPanel;
    ui.BarikatKismi = controls.panel;
    ui.mevcutBarikatUI = controls.companion;
}

BarikatSpawner* PlacementBuilder::BuildBarricades(World& world, const Hud& hud, const PlayerRig& player,
                                                  const DefenceTemplates& defences) {
    BarikatSpawner* s = player.player->AddComponent<BarikatSpawner>();
    // The loop number is at once the stored kind, the index of the template and the argument for
    // the preview, so entry 2 holds template 2 and preview 2. The defences must hold a template
    // for each kind.
    for (int kind = 0; kind < DefenceTemplates::kBarricadeKinds; ++kind)
        s->barikatlar.push_back({kind, defences.barricades[static_cast<size_t>(kind)],
                                 DefenceTemplates::BarricadePreview(world, kind), 0});
    // Only z is set, so the offset has no sideways or vertical part. The turrets and the mine
    // preview use the same kAhead.
    s->barikatOffset = {0, 0, kAhead};
    s->blockingLayers = kBlockingLayers;
    s->placedSes = Sound(world, player.player->transform(), "BarricadePlaced", AudioClip::Create("barricade_placed", 0.5f));
    WireCounts(*s, hud, hud.barricades);
    s->barikatTipiText = hud.barricades.typeText;
    s->barikatTipiImage = hud.barricades.typeImage;
    return s;
}

// Follows BuildBarricades step by step with the turret templates, texts and sound. BindTyped and
// the ghost drag treat both results alike, so a field added to one usually belongs in the other.
TurretSpawner* PlacementBuilder::BuildTurrets(World& world, const Hud& hud, const PlayerRig& player,
                                              const DefenceTemplates& defences) {
    TurretSpawner* s = player.player->AddComponent<TurretSpawner>();
    for (int kind = 0; kind < DefenceTemplates::kTurretKinds; ++kind)
        s->barikatlar.push_back({kind, defences.turrets[static_cast<size_t>(kind)],
                                 DefenceTemplates::TurretPreview(world, kind), 0});
    s->barikatOffset = {0, 0, kAhead};
    s->blockingLayers = kBlockingLayers;
    s->placedSes = Sound(world, player.player->transform(), "TurretPlaced", AudioClip::Create("turret_placed", 0.6f));
    WireCounts(*s, hud, hud.turrets);
    s->barikatTipiText = hud.turrets.typeText;
    s->barikatTipiImage = hud.turrets.typeImage;
    return s;
}

// With just one kind there is no list to fill and no type text or image; the distance ahead goes
// straight to MinePreview instead of into an offset field.
MineSpawner* PlacementBuilder::BuildMines(World& world, const Hud& hud, const PlayerRig& player,
                                          const DefenceTemplates& defences) {
    MineSpawner* s = player.player->AddComponent<MineSpawner>();
    s->mevcutBarikat = DefenceTemplates::MinePreview(world, player.player->transform(), kAhead);
    s->barikatPrefab = defences.mine;
    s->blockingLayers = kBlockingLayers;
    // The other two spawners are not given this button; for them the open and close listeners
    // alone switch it.
    s->nextNightButton = hud.nextNightButton;
    s->placedSes = Sound(world, player.player->transform(), "MinePlaced", AudioClip::Create("mine_placed", 0.4f));
    // Has to come before mevcutBarikatUI is set below, since WireCounts writes the HUD's companion
    // into that field and would overwrite the preview.
    WireCounts(*s, hud, hud.mines);
    // The preview goes with the panel when the last mine is placed.
    s->mevcutBarikatUI = s->mevcutBarikat;
    return s;
}

BarikatMarket* PlacementBuilder::BuildMarket(World& world, const Hud& hud, const Placement& placement,
                                             const PlayerRig& player, MoneyManager* money) {
    BarikatMarket* m = world.CreateGameObject("BarikatMarket")->AddComponent<BarikatMarket>();
    m->moneyManager = money;
    m->barikatSpawner = placement.barricades;
    m->turretSpawner = placement.turrets;
    m->mineSpawner = placement.mines;
    m->playerController = player.controller;
    // Pointers to the market's own fields, so that one loop can fill them. The order is that of
    // the supply rows: position 4 is the grenade, so grenadePriceText receives rows[4].price.
    const std::array<Ref<Text>*, 12> prices = {
        &m->woodenPriceText,       &m->armoredPriceText,     &m->bombedPriceText,      &m->electricPriceText,
        &m->grenadePriceText,      &m->minePriceText,        &m->pistolTurretPriceText, &m->smgTurretPriceText,
        &m->shotgunTurretPriceText, &m->rifleTurretPriceText, &m->lmgTurretPriceText,   &m->sniperTurretPriceText};
    // Must list the items in the same order as `prices`, because one index serves both.
    const std::array<Ref<Text>*, 12> owned = {
        &m->woodenOwnedText,       &m->armoredOwnedText,     &m->bombedOwnedText,      &m->electricOwnedText,
        &m->grenadeOwnedText,      &m->mineOwnedText,        &m->pistolTurretOwnedText, &m->smgTurretOwnedText,
        &m->shotgunTurretOwnedText, &m->rifleTurretOwnedText, &m->lmgTurretOwnedText,   &m->sniperTurretOwnedText};
    // Needs at least as many supply rows as there are entries, 12; nothing here checks it.
    for (size_t i = 0; i < prices.size(); ++i) {
        *prices[i] = hud.supplies.rows[i].price;
        *owned[i] = hud.supplies.rows[i].owned;
    }
    m->feedbackText = hud.supplies.feedback;
    m->marketAudioSource = m->gameObject()->AddComponent<AudioSource>();
    m->marketAudioSource->playOnAwake = false;
    m->buySuccessSound = AudioClip::Create("market_buy", 0.4f);
    m->buyFailSound = AudioClip::Create("market_refused", 0.4f);
    return m;
}

// Works through the base class, so one set of bindings serves barricades and turrets. The panel is
// shown ahead of AktifBarikatiAc on opening, and hidden after AktifBarikatiKapat on closing, in
// the order the listeners are added.
void PlacementBuilder::BindTyped(PlacementController* c, const Hud& hud, const PlacementHud& controls) {
    EntersPlacement(controls.openButton, hud, controls.panel);
    controls.openButton->onClick.AddListener(c, &PlacementController::AktifBarikatiAc);
    controls.placeButton->onClick.AddListener(c, &PlacementController::SpawnBarikat);
    controls.rotateButton->onClick.AddListener(c, &PlacementController::RotateBarikat);
    controls.nextTypeButton->onClick.AddListener(c, &PlacementController::SiradakiBarikat);
    controls.closeButton->onClick.AddListener(c, &PlacementController::AktifBarikatiKapat);
    LeavesPlacement(controls.closeButton, hud, controls.panel);
}

void PlacementBuilder::BindMines(MineSpawner* mines, const Hud& hud) {
    const PlacementHud& controls = hud.mines;
    // The mine controller opens its own panel while there are mines to place.
    Sets(controls.openButton, hud.nextNightButton, false);
    // Takes the place of EntersPlacement's showing of the panel: the spawner is asked at each
    // click, instead of the panel being switched on regardless.
    controls.openButton->onClick.AddListener(mines, &MineSpawner::BarikatSayiGuncelle);
    Sets(controls.openButton, mines->mevcutBarikat.get(), true);
    controls.placeButton->onClick.AddListener(mines, &MineSpawner::SpawnBarikat);
    // LeavesPlacement knows nothing of the preview, so it needs a listener of its own here,
    // matching the one on the open button.
    Sets(controls.closeButton, mines->mevcutBarikat.get(), false);
    LeavesPlacement(controls.closeButton, hud, controls.panel);
}

void PlacementBuilder::BindSupplies(BarikatMarket* market, const Hud& hud) {
    using Buy = void (BarikatMarket::*)();
    // In SceneNames::SupplyItems order.
    const std::array<Buy, 12> buys = {
        &BarikatMarket::BuyWoodenBarikat, &BarikatMarket::BuyArmoredBarikat, &BarikatMarket::BuyBombedBarikat,
        &BarikatMarket::BuyElectricBarikat, &BarikatMarket::BuyGrenade,      &BarikatMarket::BuyMine,
        &BarikatMarket::BuyPistolTurret,  &BarikatMarket::BuySmgTurret,      &BarikatMarket::BuyShotgunTurret,
        &BarikatMarket::BuyRifleTurret,   &BarikatMarket::BuyLMGTurret,      &BarikatMarket::BuySniperTurret};
    // Values copied once, at binding: a price changed on the market later would not reach the
    // rows. Same order as `buys`.
    const std::array<int32_t, 12> prices = {
        market->woodenPrice,       market->armoredPrice,     market->bombedPrice, market->electricPrice,
        market->grenadePrice,      market->minePrice,        market->pistolTurretPrice, market->smgTurretPrice,
        market->shotgunTurretPrice, market->rifleTurretPrice, market->lmgTurretPrice, market->sniperTurretPrice};
    // One index joins method, price and row: at 5 the button of rows[5] calls BuyMine and its look
    // gets minePrice.
    for (size_t i = 0; i < buys.size(); ++i) {
        const SuppliesHud::Row& row = hud.supplies.rows[i];
        row.buy->onClick.AddListener(market, buys[i]);
        // The market answers a refused tap itself ("Not enough money!"); the row only shows it coming.
        ShopRowLook* look = row.buy->transform()->parent()->gameObject()->AddComponent<ShopRowLook>();
        // Taken from the market, so BuildMarket must already have set it; row and purchase then go
        // by the same money.
        look->moneyManager = market->moneyManager;
        look->price = prices[i];
        look->priceText = row.price;
        look->buyButton = row.buy;
    }
}
