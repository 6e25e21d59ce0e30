/*
 * Wires a player, three ways of placing defences and a market into one world, so that a test can
 * set stocks, aim, place and read the screen without any further setup. The constructor makes the
 * shared panels and the character controller first, because the later steps store pointers to
 * them, and the market last, because it points at all three placement controllers. Each step keeps
 * the objects it makes both in the controllers' fields and in members here, so a test sees exactly
 * what the controllers change. Barricade and turret stocks start at 0. The raw pointers do not own
 * their objects, which are created through the world and must not be used after it is gone.
 */
#pragma once
// The defence battlefield with the three placement controllers on the player, each with its
// previews, templates and screen controls, and the market that sells to them. The barricade
// controller has all four types (wooden first), the turret controller all six (Pistol first).
#include "DefenceScene.h"
#include "market/BarikatMarket.h"
#include "defences/BarikatSpawner.h"
#include "defences/MineSpawner.h"
#include "defences/TurretSpawner.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/ThirdPersonCharacterController.h"

#include <string>

class PlacementScene : public DefenceScene {
public:
    // One set is made for each placement controller. The type text and image stay null for the
    // mines, which have a single kind.
    struct Controls {
        Button* open = nullptr;
        GameObject* badge = nullptr;
        Text* total = nullptr;
        Text* active = nullptr;
        GameObject* panel = nullptr;
        GameObject* companion = nullptr;
        Text* typeText = nullptr;
        Image* typeImage = nullptr;
    };

    BarikatSpawner* barricades = nullptr;
    TurretSpawner* turrets = nullptr;
    MineSpawner* mines = nullptr;
    BarikatMarket* market = nullptr;
    ThirdPersonCharacterController* controller = nullptr;
    Controls barricadeUi, turretUi, mineUi;
    GameObject* mainPanel = nullptr;
    GameObject* nextNight = nullptr;
    Text* feedback = nullptr;
    AudioSource* marketSound = nullptr;
    // The clips are made by member initialisers, so they exist before the constructor body hands
    // them to the market.
    AudioClipPtr success = AudioClip::Create("buy_ok", 0.3f);
    AudioClipPtr fail = AudioClip::Create("buy_no", 0.3f);

    explicit PlacementScene(const std::filesystem::path& sharedFolder = {}) : DefenceScene(sharedFolder) {
        world.Build([&] {
            // Both objects must exist before the Build calls below: MakeControls stores the main
            // panel in each controller and BuildMines stores the next-night object, and a later
            // creation would leave null there.
            mainPanel = world.CreateGameObject("MainKismi");
            nextNight = world.CreateGameObject("NextNight");
            controller = player->AddComponent<ThirdPersonCharacterController>();
            controller->grenadeButton = world.CreateGameObject("GrenadeButton")->AddComponent<Button>();
            controller->grenadeCountText = world.CreateGameObject("GrenadeCount")->AddComponent<Text>();
            BuildBarricades();
            BuildTurrets();
            BuildMines();
            BuildMarket();
        });
    }

    // A ghost: a trigger box on the preview layer with a half-transparent model child.
    GameObject* Preview(const std::string& name, const Vector3& size, bool rendererOnRoot = false) {
        GameObject* p = world.CreateGameObject(name);
        p->SetLayer(14);
        auto* box = p->AddComponent<BoxCollider>();
        box->isTrigger = true;
        box->size = size;
        // Raising the centre by half the height stands the box on the object's origin: a height of
        // 1.0 gives a centre at 0.5 and a box from 0 to 1.
        box->center = {0, size.y / 2, 0};
        // Barricade and turret ghosts carry their renderer on a child, the mine's ghost on the
        // root itself, where its controller's single renderer is expected.
        GameObject* model = rendererOnRoot ? p : world.CreateGameObject(name + "Model", p->transform());
        // Each ghost gets its own material, so colouring one does not colour the others. The alpha
        // of 0.5 has to survive the change to red or green.
        model->AddComponent<MeshRenderer>()->sharedMaterial = Material::Create(name, Color(1, 1, 1, 0.5f));
        return p;
    }

    // A solid box standing at `at` with `tag`, as a level obstacle or a defence is.
    GameObject* Box(const Vector3& at, const std::string& tag, const Vector3& size = {1, 1, 1}) {
        GameObject* o = world.CreateGameObject("Box_" + tag);
        o->tag = tag;
        o->transform()->SetPosition(at);
        // Unlike a preview's box this one is no trigger. Its tag decides whether it blocks a
        // placement, and a test may change the tag later.
        auto* box = o->AddComponent<BoxCollider>();
        box->size = size;
        box->center = {0, size.y / 2, 0};
        return o;
    }

    // Needs a non-empty renderer list, so step the world before the first call. The colour belongs
    // to the last placement check; after moving the player or an obstacle, step again before
    // reading it.
    Color ColourOf(const PlacementController& c) const { return c.barikatRenderers.front()->color(); }

    // The place where the active preview stands each frame: 2 m ahead of the player.
    Vector3 Ahead() const { return player->transform()->position() + player->transform()->forward() * 2.0f; }

private:
    // The controller passes itself as the ui argument, so the returned struct and the controller's
    // fields name the same objects.
    Controls MakeControls(const std::string& kind, PlacementCountUi& ui, bool typed) {
        Controls c;
        c.open = world.CreateGameObject(kind + "Open")->AddComponent<Button>();
        c.badge = world.CreateGameObject(kind + "Badge");
        c.total = world.CreateGameObject(kind + "Total")->AddComponent<Text>();
        c.active = world.CreateGameObject(kind + "Active")->AddComponent<Text>();
        c.panel = world.CreateGameObject(kind + "Kismi");
        // The placement panel starts closed while the main panel is open; entering placement swaps
        // the two.
        c.panel->SetActive(false);
        c.companion = world.CreateGameObject(kind + "Companion");
        // The field names mislead a little: the badge is a whole object that gets hidden, the next
        // text shows the stock of all types together, and the last one that of the active type.
        ui.barikatCountButton = c.open;
        ui.barikatCountText = c.badge;
        ui.barikatCountTextReal = c.total;
        ui.barikatCountTextReal2 = c.active;
        ui.MainKismi = mainPanel;
        ui.BarikatKismi = c.panel;
        ui.mevcutBarikatUI = c.companion;
        // The type text and image are no part of the shared ui fields, so the callers that ask for
        // them assign them to their controller themselves.
        if (typed) {
            c.typeText = world.CreateGameObject(kind + "Type")->AddComponent<Text>();
            c.typeImage = world.CreateGameObject(kind + "Icon")->AddComponent<Image>();
        }
        return c;
    }

    void BuildBarricades() {
        barricades = player->AddComponent<BarikatSpawner>();
        // The order here is the cycling order and the list index: 0 is shown as wooden, 2 is the
        // bombed one and 3 is electric. Tests count their cycling steps by it.
        const Barikat::BarikatType kinds[4] = {Barikat::BarikatType::Normal, Barikat::BarikatType::Strong,
                                               Barikat::BarikatType::Explosive, Barikat::BarikatType::Electric};
        for (int i = 0; i < 4; ++i) {
            GameObject* t = BarricadeTemplate(kinds[i], "Barikat" + std::to_string(i));
            barricades->barikatlar.push_back(
                {i, t, Preview("BarricadePreview" + std::to_string(i), {2.0f, 1.0f, 0.3f}), 0});
        }
        barricadeUi = MakeControls("Barikat", *barricades, true);
        barricades->barikatTipiText = barricadeUi.typeText;
        barricades->barikatTipiImage = barricadeUi.typeImage;
    }

    void BuildTurrets() {
        turrets = player->AddComponent<TurretSpawner>();
        for (int i = 0; i < 6; ++i) {
            GameObject* t = TurretTemplate("Turret" + std::to_string(i));
            // The fields are the type index, the template that gets placed, its preview and the
            // stock. Index 0 is the Pistol and 1 the SMG.
            turrets->barikatlar.push_back({i, t, Preview("TurretPreview" + std::to_string(i), {1, 1, 1}), 0});
        }
        turretUi = MakeControls("Turret", *turrets, true);
        turrets->barikatTipiText = turretUi.typeText;
        turrets->barikatTipiImage = turretUi.typeImage;
    }

    void BuildMines() {
        mines = player->AddComponent<MineSpawner>();
        GameObject* preview = Preview("MinePreview", {0.8f, 0.2f, 0.8f}, true);
        // The mine's ghost hangs on the player and so follows every move. With the player at x 5
        // and facing along z, it stands at x 5, z 2.
        preview->transform()->SetParent(player->transform(), false);
        preview->transform()->SetLocalPosition({0, 0, 2});
        mines->mevcutBarikat = preview;
        GameObject* mine = world.CreateTemplate("MineTemplate");
        mine->tag = "Mine";
        auto* plate = mine->AddComponent<SphereCollider>();
        plate->isTrigger = true;
        plate->radius = 0.5f;
        mine->AddComponent<Mine>();
        mines->barikatPrefab = mine;
        // Spending the last mine shows this object again, which the other two controllers have no
        // part in.
        mines->nextNightButton = nextNight;
        mineUi = MakeControls("Mine", *mines, false);
    }

    void BuildMarket() {
        market = world.CreateGameObject("Market")->AddComponent<BarikatMarket>();
        market->moneyManager = moneyManager;
        market->barikatSpawner = barricades;
        market->turretSpawner = turrets;
        market->mineSpawner = mines;
        market->playerController = controller;
        auto text = [&](const char* name) { return world.CreateGameObject(name)->AddComponent<Text>(); };
        // A test that reads some other price or stock label has to wire it here first.
        market->woodenPriceText = text("WoodenPrice");
        market->sniperTurretPriceText = text("SniperPrice");
        market->woodenOwnedText = text("WoodenOwned");
        market->grenadeOwnedText = text("GrenadeOwned");
        market->mineOwnedText = text("MineOwned");
        market->smgTurretOwnedText = text("SmgOwned");
        feedback = text("Feedback");
        market->feedbackText = feedback;
        marketSound = world.CreateGameObject("MarketSound")->AddComponent<AudioSource>();
        // Kept silent at the start, so that a sound heard later comes from a purchase.
        marketSound->playOnAwake = false;
        market->marketAudioSource = marketSound;
        market->buySuccessSound = success;
        market->buyFailSound = fail;
    }
};
