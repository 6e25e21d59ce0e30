/*
 * Builds the garage's shop screens as UI objects and wires their buttons to the components behind
 * the parts. Build fills a local Kit with the sounds and the balance text, then hands it to one
 * function per part family; these add their menus to the Kit and store menus, dialogs and locks in
 * the family's fields. A press on an item runs the family's handler and writes that item's price
 * into the confirmation, whose YES and NO go back to the family. The tab row comes last, since it
 * picks the shop menus by the order in which they were added.
 */
#include "scenes/garage/GarageShopUi.h"

#include "garage/DravoColor.h"
#include "garage/GarageCoins.h"
#include "garage/LightColors.h"
#include "garage/RotateWithSlider.h"
#include "garage/SaveField.h"
#include "garage/Spoilers.h"
#include "garage/Stickers.h"
#include "garage/WheelsSec.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "scenes/garage/GarageCar.h"
#include "scenes/garage/GarageUiKit.h"

#include <functional>
#include <string>
#include <vector>

using garage_ui::Bind;
using garage_ui::GridPlace;

namespace {

constexpr Color kMenuColour{0.1f, 0.1f, 0.13f, 0.85f};
constexpr Vector2 kCell{200, 112};  // three rows clear of the menu's NONE button below them

// Lives only while Build runs. The listeners added in this file outlast it, so they capture Refs
// and plain values, not the Kit itself.
struct Kit {
    World& world;
    UiFactory ui;
    Transform* canvas;
    Ref<AudioSource> click, tick, cash, refusal;
    GameObject* notEnough = nullptr;
    Text* coinText = nullptr;
    std::vector<GameObject*> menus;  // the screens the tabs switch between

    AudioSource* Sound(const std::string& name, float length) {
        AudioSource* s = world.CreateGameObject(name, canvas)->AddComponent<AudioSource>();
        s->playOnAwake = false;
        s->clip = AudioClip::Create(name, length);
        return s;
    }
    GameObject* Menu(const std::string& name, const std::string& title) {
        GameObject* menu = ui.Panel(canvas, name, UiPlace::At({0.5f, 0}, {0, 260}, {1040, 620}), kMenuColour, false);
        ui.Label(menu->transform(), name + "Title", UiPlace::At({0.5f, 1}, {0, -40}, {1000, 60}), title, 40);
        menus.push_back(menu);
        return menu;
    }
    // A confirmation: the question, the price of the item pressed last, YES and NO below.
    GameObject* Dialog(const std::string& name, const std::string& question, Text** price = nullptr) {
        // Dialogs are not added to menus, so the tab buttons neither open nor close them. The
        // price label is made only when the caller passes a place for its pointer; the not-enough
        // panel passes none.
        GameObject* d = ui.Panel(canvas, name, UiPlace::At({0.5f, 0.5f}, {0, 0}, {800, 400}), Color(0.05f, 0.05f, 0.08f, 0.95f), false);
        ui.Label(d->transform(), name + "Question", UiPlace::At({0.5f, 1}, {0, -80}, {760, 90}), question, 44);
        if (price)
            *price = ui.Label(d->transform(), name + "Price", UiPlace::At({0.5f, 1}, {0, -170}, {760, 70}), "", 40,
                              Color(1, 0.85f, 0.2f, 1));
        return d;
    }
    // How the items of a menu show what they are and what they cost.
    struct ItemLook {
        std::function<Color(int)> button;         // the button's colour: a swatch for colours and tints
        std::string preview;                      // a drawn preview of the part, or "" for none
        std::function<Color(int)> previewColour;  // the part's colour in its preview
        std::function<int(int)> price;            // coins of item i
    };
    // The item buttons 1..count of a menu, each with a lock icon that lets taps through; a press
    // also puts the item's price in the confirmation.
    template <size_t N>
    void Items(GameObject* menu, const std::string& prefix, int count, std::array<Ref<GameObject>, N>& locks,
               const std::function<void(Button*, int)>& bind, const ItemLook& look, Text* dialogPrice) {
        // Items count from 1, while the grid and locks count from 0. count must not exceed N,
        // because the array is indexed without a check.
        for (int i = 1; i <= count; ++i) {
            // Item 7 is grid index 6, so row 1, column 1 of 5: its x offset is -500 + 200 * 1.5 =
            // -200 and its y offset is -100 - 112 = -212.
            Button* b = ui.MakeButton(menu->transform(), prefix + std::to_string(i), GridPlace(i - 1, 5, kCell, -100), "",
                                      look.button(i));
            if (!look.preview.empty())
                ui.MakeImage(b->transform(), prefix + "Preview" + std::to_string(i), UiPlace::At({0.5f, 1}, {-8, -4}, {100, 58}),
                             look.preview, look.previewColour(i))->raycastTarget = false;
            const int price = look.price(i);
            Text* tag = ui.Label(b->transform(), prefix + std::to_string(i) + "Text", UiPlace::At({0.5f, 0}, {0, 0}, {180, 36}),
                                 GarageCoins::Text(price), 26, Color(1, 0.9f, 0.5f, 1));
            tag->raycastTarget = false;
            // The button gets two listeners: the family's handler from bind, and the one below
            // that fills in the price. One dialog serves the whole menu, so its text has to change
            // with each press.
            bind(b, i);
            Ref<Text> shown(dialogPrice);
            b->onClick.AddListener([shown, price] {
                if (shown) shown->text = "for " + GarageCoins::Text(price) + " coins";
            });
            Image* lock = ui.MakeImage(b->transform(), prefix + "Locked" + std::to_string(i),
                                       UiPlace::At({1, 1}, {-4, -4}, {40, 40}), "lock", Color(1, 0.8f, 0.1f, 1));
            locks[static_cast<size_t>(i - 1)] = lock->gameObject();
        }
    }
    template <class F>
    void Common(F* family) {
        // notEnough is still null whenever a menu function calls this, because that panel is made
        // after the menus; Build fills the field in later.
        family->click = click;
        family->Tick = tick;
        family->CashSound = cash;
        family->notSound = refusal;
        family->notEnough = notEnough;
        family->coinText = coinText;
    }
    Button* Action(GameObject* parent, const std::string& name, const std::string& caption, Vector2 at) {
        return ui.MakeButton(parent->transform(), name, UiPlace::At({0.5f, 0}, at, {300, 100}), caption);
    }
};

Color Grey(int) { return Color(0.25f, 0.25f, 0.3f, 0.95f); }

// F may be Stickers or a class derived from it. Bind is given Stickers explicitly because T would
// otherwise be deduced from both the target and the method, and the two would disagree for a
// derived F. The name prefix keeps the objects of the three sticker menus apart.
template <class F>
void StickerMenu(Kit& kit, F* family, const std::string& name, const std::string& title) {
    GameObject* menu = kit.Menu(name, title);
    kit.Common(family);
    family->WheelMenu = menu;
    Text* price = nullptr;
    // Made before the items: Items copies price into each listener, and a pointer still null at
    // that point would leave the confirmation without a figure.
    GameObject* dialog = kit.Dialog(name + "DoYouWant", "Buy this sticker?", &price);
    // ItemColour is shared by three families at different offsets: wheels use i, stickers i + 3
    // and spoilers i + 7, so item 1 gets colour 1, 4 or 8.
    kit.Items(menu, name + "Item", Stickers::kItems, family->WheelLocked,
              [family](Button* b, int i) { Bind<Stickers>(b, family, &Stickers::Wheel, i); },
              {Grey, "preview_sticker", [](int i) { return GarageCar::ItemColour(i + 3); }, &Stickers::PriceOf}, price);
    Bind<Stickers>(kit.Action(menu, name + "None", "NONE", {0, 60}), family, &Stickers::StickerNO);
    family->DoYouWantWheel = dialog;
    Bind<Stickers>(kit.Action(dialog, name + "Yes", "YES", {-180, 60}), family, &Stickers::WheelBuyYES);
    Bind<Stickers>(kit.Action(dialog, name + "No", "NO", {180, 60}), family, &Stickers::WheelBuyNO);
}

void SpoilerMenu(Kit& kit, Spoilers* family) {
    GameObject* menu = kit.Menu("SpoilerMenu", "SPOILERS");
    kit.Common(family);
    family->SpoilerMenu = menu;
    Text* price = nullptr;
    // Assigned before the YES and NO buttons, which take this field as their parent.
    family->DoYouWantSpoiler = kit.Dialog("DoYouWantSpoiler", "Buy this spoiler?", &price);
    kit.Items(menu, "Spoiler", Spoilers::kItems, family->SpoilerLocked,
              [family](Button* b, int i) { Bind(b, family, &Spoilers::Spoiler, i); },
              {Grey, "preview_spoiler", [](int i) { return GarageCar::ItemColour(i + 7); }, &Spoilers::PriceOf}, price);
    Bind(kit.Action(menu, "SpoilerNO", "NONE", {0, 60}), family, &Spoilers::SpoilerNO);
    Bind(kit.Action(family->DoYouWantSpoiler.get(), "SpoilerBuyYES", "YES", {-180, 60}), family, &Spoilers::SpoilerBuyYES);
    Bind(kit.Action(family->DoYouWantSpoiler.get(), "SpoilerBuyNO", "NO", {180, 60}), family, &Spoilers::SpoilerBuyNO);
}

void WheelMenu(Kit& kit, WheelsSec* family) {
    GameObject* menu = kit.Menu("WheelMenu", "WHEELS");
    kit.Common(family);
    family->WheelMenu = menu;
    Text* price = nullptr;
    family->DoYouWantWheel = kit.Dialog("DoYouWantWheel", "Buy these wheels?", &price);
    kit.Items(menu, "Wheel", WheelsSec::kItems, family->WheelLocked,
              [family](Button* b, int i) { Bind(b, family, &WheelsSec::Wheel, i); },
              {Grey, "preview_wheel", [](int i) { return GarageCar::ItemColour(i); }, &WheelsSec::PriceOf}, price);
    Bind(kit.Action(menu, "WheelNO", "STANDARD", {0, 60}), family, &WheelsSec::WheelNO);
    Bind(kit.Action(family->DoYouWantWheel.get(), "WheelBuyYES", "YES", {-180, 60}), family, &WheelsSec::WheelBuyYES);
    Bind(kit.Action(family->DoYouWantWheel.get(), "WheelBuyNO", "NO", {180, 60}), family, &WheelsSec::WheelBuyNO);
    // Camber of the front-left and back-right wheels.
    GameObject* camber = kit.Menu("CamberMenu", "CAMBER");
    for (int sayi = 0; sayi < 2; ++sayi) {
        Slider* slider = kit.ui.MakeSlider(camber->transform(), sayi == 0 ? "CamberFront" : "CamberBack",
                                           UiPlace::At({0.5f, 1}, {0, -200.0f - 160.0f * static_cast<float>(sayi)}, {800, 60}),
                                           Color(0.9f, 0.6f, 0.1f, 1));
        slider->minValue = -15;
        slider->maxValue = 15;
        // Zero is the middle of the -15 to 15 range. Setting it without notifying keeps change
        // listeners from running while the menu is being built.
        slider->SetValueWithoutNotify(0);
        (sayi == 0 ? family->slider1 : family->slider2) = slider;
        RotateWithSlider* rotate = camber->AddComponent<RotateWithSlider>();
        rotate->sayi = sayi;
        rotate->slider = slider;
    }
}

// LightColors keeps its menu, dialog and locks in fields named after spoilers; here they hold the
// headlight ones. Each item costs the same kPrice and shows its colour on the button itself, so
// the preview is empty and its colour function is never called.
void LightMenu(Kit& kit, LightColors* family) {
    GameObject* menu = kit.Menu("LightMenu", "HEADLIGHTS");
    kit.Common(family);
    family->SpoilerMenu = menu;
    Text* price = nullptr;
    family->DoYouWantSpoiler = kit.Dialog("DoYouWantLight", "Buy this headlight colour?", &price);
    kit.Items(menu, "LightColor", LightColors::kItems, family->SpoilerLocked,
              [family](Button* b, int i) { Bind(b, family, &LightColors::Spoiler, i); },
              {&LightColors::ColorOf, "", {}, [](int) { return LightColors::kPrice; }}, price);
    Bind(kit.Action(menu, "LightColorsNO", "WHITE", {0, 60}), family, &LightColors::LightColorsNO);
    Bind(kit.Action(family->DoYouWantSpoiler.get(), "LightBuyYES", "YES", {-180, 60}), family, &LightColors::SpoilerBuyYES);
    Bind(kit.Action(family->DoYouWantSpoiler.get(), "LightBuyNO", "NO", {180, 60}), family, &LightColors::SpoilerBuyNO);
}

// One DravoColor runs both the body and the window menu, so each menu has its own dialog, price
// label and locks. Prices are flat: kBodyPrice for a body item, kWindowPrice for a window item.
void ColourMenus(Kit& kit, DravoColor* family) {
    kit.Common(family);
    family->click2 = kit.tick;
    GameObject* body = kit.Menu("ColorsMenu", "BODY COLOUR");
    family->ColorsMenu = body;
    family->ColorsMenu2 = kit.ui.Group(body->transform(), "ColorsMenu2", UiPlace::Fill());
    Text* bodyPrice = nullptr;
    family->DoYouWant = kit.Dialog("DoYouWant", "Buy this colour?", &bodyPrice);
    kit.Items(body, "RenkDegis", DravoColor::kItems, family->ColorLocked,
              [family](Button* b, int i) { Bind<DravoColor>(b, family, &DravoColor::RenkDegis, i); },
              {[](int i) { return DravoColor::BodyColor(i, false); }, "", {}, [](int) { return DravoColor::kBodyPrice; }},
              bodyPrice);
    Bind<DravoColor>(kit.Action(body, "RenkDegisRed", "RED (FREE)", {0, 60}), family, &DravoColor::RenkDegisRed);
    Bind(kit.Action(family->DoYouWant.get(), "BuyYES", "YES", {-180, 60}), family, &DravoColor::BuyYES);
    Bind(kit.Action(family->DoYouWant.get(), "BuyNO", "NO", {180, 60}), family, &DravoColor::BuyNO);

    GameObject* windows = kit.Menu("WindowMenu", "WINDOW TINT");
    family->WindowMenu = windows;
    Text* windowPrice = nullptr;
    family->DoYouWantWindow = kit.Dialog("DoYouWantWindow", "Buy this tint?", &windowPrice);
    // The swatch moves the tint's alpha into the upper half so that a faint tint still shows as a
    // button: alpha 0 becomes 0.5 and 0.6 becomes 0.8. Only the copy made for the button changes.
    kit.Items(windows, "CamDegis", DravoColor::kItems, family->WindowLocked,
              [family](Button* b, int i) { Bind<DravoColor>(b, family, &DravoColor::CamDegis, i); },
              {[](int i) { Color c = DravoColor::WindowTint(i); c.a = 0.5f + c.a * 0.5f; return c; }, "", {},
               [](int) { return DravoColor::kWindowPrice; }},
              windowPrice);
    // CamDegis is overloaded. Without an extra argument Bind accepts only the form that takes no
    // parameters, which is the one for clear glass; the item buttons above pass i and so get the
    // int form.
    Bind<DravoColor>(kit.Action(windows, "CamDegis", "CLEAR (FREE)", {0, 60}), family, &DravoColor::CamDegis);
    Bind(kit.Action(family->DoYouWantWindow.get(), "WindowBuyYES", "YES", {-180, 60}), family, &DravoColor::WindowBuyYES);
    Bind(kit.Action(family->DoYouWantWindow.get(), "WindowBuyNO", "NO", {180, 60}), family, &DravoColor::WindowBuyNO);
}

// Two components share this menu: the button calls PlakaDegis on the Spoilers component, while
// SaveField is given the input field itself. The 500 in the title is plain text, not built from a
// price constant as the item tags are.
void PlateMenu(Kit& kit, Spoilers* seller, SaveField* plate) {
    GameObject* menu = kit.Menu("PlateMenu", "LICENCE PLATE (500 COINS)");
    GameObject* fieldObject = kit.ui.Panel(menu->transform(), "PlateInput", UiPlace::At({0.5f, 1}, {0, -200}, {700, 110}),
                                           Color(0.95f, 0.95f, 0.95f, 1));
    InputField* field = fieldObject->AddComponent<InputField>();
    field->characterLimit = 10;
    kit.ui.Label(fieldObject->transform(), "PlateInputText", UiPlace::Fill(), "", 48, Color::black());
    plate->inputText = field;
    Bind(kit.Action(menu, "PlakaDegis", "CHANGE PLATE", {0, 60}), seller, &Spoilers::PlakaDegis);
}

}  // namespace

// The components in car are dereferenced unchecked, so those used here must exist. levels, rewards
// and character may be null, as they are held in Refs that are tested before use.
Text* GarageShopUi::Build(World& world, GameObject* canvas, const GarageCar& car, GameObject* levels, GameObject* rewards,
                         GameObject* character) {
    Kit kit{world, UiFactory(world), canvas->transform(), {}, {}, {}, {}, {}, {}, {}};
    // The sounds and the balance text come before the menus, because Common copies their pointers
    // into each family as its menu is built.
    kit.click = kit.Sound("click", 0.1f);
    kit.tick = kit.Sound("Tick", 0.1f);
    kit.cash = kit.Sound("CashSound", 0.6f);
    kit.refusal = kit.Sound("notSound", 0.4f);
    kit.coinText = kit.ui.Label(kit.canvas, "CoinText", UiPlace::At({1, 1}, {-40, -40}, {420, 90}),
                                GarageCoins::Text(GarageCoins::Balance()), 52, Color(1, 0.85f, 0.2f, 1));
    kit.coinText->alignment = TextAnchor::MiddleRight;

    // These calls fix the slots in kit.menus: 0 to 2 stickers, 3 spoilers, 4 wheels, 5 camber, 6
    // lights, 7 body colour, 8 windows, 9 plate. A new order here has to be matched in the tab
    // table.
    StickerMenu(kit, car.front, "FrontStickers", "BONNET STICKERS");
    StickerMenu(kit, static_cast<Stickers*>(car.left), "LeftStickers", "LEFT STICKERS");
    StickerMenu(kit, static_cast<Stickers*>(car.right), "RightStickers", "RIGHT STICKERS");
    SpoilerMenu(kit, car.spoilers);
    WheelMenu(kit, car.wheels);
    LightMenu(kit, car.lights);
    ColourMenus(kit, car.colors);
    PlateMenu(kit, car.spoilers, car.plate);
    // The screens built elsewhere join the list so that opening a shop tab closes them too.
    kit.menus.push_back(levels);
    kit.menus.push_back(rewards);
    kit.menus.push_back(character);

    // Shown last so it covers the menus; OK closes it.
    kit.notEnough = kit.Dialog("NotEnough", "Not enough coins");
    // Replaces the null that Common stored; a family left out of this list would keep it.
    for (auto* family : std::initializer_list<GarageShopFamily*>{car.front, car.left, car.right, car.spoilers, car.wheels,
                                                                 car.lights, car.colors})
        family->notEnough = kit.notEnough;
    Ref<GameObject> notEnough(kit.notEnough);
    kit.Action(kit.notEnough, "NotEnoughOK", "OK", {0, 60})->onClick.AddListener([notEnough] {
        if (notEnough) notEnough->SetActive(false);
    });

    // The tab row: open one screen, close the others, frame the part.
    struct Tab {
        const char* name;
        const char* caption;
        // Null for the CLOSE tab, which hides the other screens and opens none.
        GameObject* screen;
        void (DravoColor::*frame)();
    };
    const std::vector<Tab> tabs = {
        {"TabFrontStickers", "BONNET", kit.menus[0], &DravoColor::AnimStickers},
        {"TabLeftStickers", "LEFT", kit.menus[1], &DravoColor::AnimLeftStickers},
        {"TabRightStickers", "RIGHT", kit.menus[2], &DravoColor::AnimRightStickers},
        {"TabSpoilers", "SPOILER", kit.menus[3], &DravoColor::AnimSpoilers},
        {"TabWheels", "WHEELS", kit.menus[4], &DravoColor::AnimWheels},
        {"TabCamber", "CAMBER", kit.menus[5], &DravoColor::AnimCamber},
        {"TabLights", "LIGHTS", kit.menus[6], &DravoColor::AnimLightColor},
        {"TabColors", "COLOUR", kit.menus[7], &DravoColor::AnimColors},
        {"TabWindows", "WINDOWS", kit.menus[8], &DravoColor::AnimWindow},
        {"TabPlate", "PLATE", kit.menus[9], &DravoColor::AnimPlate},
        {"TabLevels", "LEVELS", levels, &DravoColor::BackDon},
        {"TabRewards", "REWARDS", rewards, &DravoColor::BackDon},
        {"TabCharacter", "DRIVER", character, &DravoColor::BackDon},
        {"TabBack", "CLOSE", nullptr, &DravoColor::BackDon},
    };
    std::vector<Ref<GameObject>> screens(kit.menus.begin(), kit.menus.end());
    Ref<DravoColor> camera(car.colors);
    for (size_t i = 0; i < tabs.size(); ++i) {
        const Tab& tab = tabs[i];
        // Two rows of seven, 150 apart across and 115 down. Tab 0 lands at (-450, 130); tab 9 is
        // row 1, column 2, so -525 + 300 + 75 = -150 across and 130 - 115 = 15 up.
        Vector2 at{-525 + 150 * static_cast<float>(i % 7) + 75, 130.0f - 115.0f * static_cast<float>(i / 7)};
        Button* b = kit.ui.MakeButton(kit.canvas, tab.name, UiPlace::At({0.5f, 0}, at, {138, 98}), tab.caption);
        if (Text* caption = b->GetComponentInChildren<Text>()) caption->fontSize = 24;
        Ref<GameObject> screen(tab.screen);
        auto frame = tab.frame;
        // Hiding comes first because the chosen screen is in screens as well; in the other order
        // it would be switched off again. The captures are copies, since tabs and tab end with
        // Build.
        b->onClick.AddListener([screens, screen, camera, frame] {
            for (const Ref<GameObject>& s : screens)
                if (s) s->SetActive(false);
            if (screen) screen->SetActive(true);
            if (DravoColor* c = camera.get()) (c->*frame)();
        });
    }
    return kit.coinText;
}
