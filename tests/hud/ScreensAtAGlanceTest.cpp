// The small helpers that make the screens read at a glance: a shop row that shows and says
// when the money falls short, a greyed button that says why, a taken step that looks taken,
// the display rows of the settings and a hint that gives way to the panels.
#include "common/Palette.h"
#include "economy/MoneyManager.h"
#include "hud/DisabledTapHint.h"
#include "hud/DisplaySettings.h"
#include "hud/HiddenWhileOpen.h"
#include "hud/ShopRowLook.h"
#include "hud/TakenStepMark.h"
#include "platform/core/World.h"
#include "platform/render/Screen.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include "platform/log/Debug.h"
#include "platform/store/Files.h"
#include "store/TempFolder.h"
#include "support/PaletteScope.h"

#include <gtest/gtest.h>

namespace {

// The look has to bring back exactly this colour after greying the button, so the tests compare
// against it and not against a default.
const Color kGreenButton(0.1f, 0.4f, 0.2f, 0.95f);

// One shop row with a price of 250, wired to a money manager, and a feedback text outside the row.
// The store is declared before the world, so it outlives the objects in it. The tests drive the
// row through the balance, the price display and the tick, then run a step and read what it shows.
struct Shop {
    MemoryPreferenceStore store;
    World world;
    MoneyManager* money = nullptr;
    Text* price = nullptr;
    Button* buy = nullptr;
    Text* caption = nullptr;
    GameObject* priceDisplay = nullptr;
    GameObject* tick = nullptr;
    Text* feedback = nullptr;
    ShopRowLook* look = nullptr;
    int purchases = 0;

    Shop() {
        // The store is set before the money manager exists, so its reads and writes of saved
        // values find the memory store from the start.
        PlayerPrefs::SetStore(&store);
        money = world.CreateGameObject("Money")->AddComponent<MoneyManager>();
        GameObject* row = world.CreateGameObject("Row");
        price = world.CreateGameObject("Price", row->transform())->AddComponent<Text>();
        // The price text and the price display are one object: hiding it is how the shop tells the
        // row that the item is owned.
        priceDisplay = price->gameObject();
        GameObject* button = world.CreateGameObject("Buy", row->transform());
        button->AddComponent<Image>()->color = kGreenButton;
        buy = button->AddComponent<Button>();
        caption = world.CreateGameObject("BuyText", button->transform())->AddComponent<Text>();
        tick = world.CreateGameObject("Tick", row->transform());
        tick->SetActive(false);
        feedback = world.CreateGameObject("Feedback")->AddComponent<Text>();
        look = row->AddComponent<ShopRowLook>();
        look->moneyManager = money;
        look->price = 250;
        look->priceText = price;
        look->buyButton = buy;
        look->buttonCaption = caption;
        look->priceDisplay = priceDisplay;
        look->equippedMark = tick;
        look->feedbackText = feedback;
        // Two listeners share one click, as in a real shop. Tapped only explains a refusal; the
        // second stands for the shop and buys on its own check of the balance. It takes no money,
        // so purchases alone shows whether the buy went through.
        buy->onClick.AddListener(look, &ShopRowLook::Tapped);
        buy->onClick.AddListener([this] {
            if (money->money >= 250) ++purchases;
        });
        world.Step();
    }
    // PlayerPrefs keeps a pointer to the store, which dies with this rig, so the pointer is
    // cleared first.
    ~Shop() { PlayerPrefs::SetStore(nullptr); }
    // Sets the balance to the amount, it does not add to it, and runs a step so the row can
    // follow.
    void Give(int amount) {
        money->money = amount;
        world.Step();
    }
};

TEST(ShopRowLook, ARowTheMoneyDoesNotCoverIsRedGreyAndSaysSoWhenTapped) {
    Shop s;
    // One below the price of 250: the nearest balance that must still be refused.
    s.Give(249);
    EXPECT_EQ(s.price->color, s.look->shortColor);
    EXPECT_TRUE(s.price->strikethrough);  // a sign that is no colour at all
    EXPECT_NE(s.buy->image()->color, kGreenButton);
    EXPECT_TRUE(s.buy->IsInteractable());  // still answers, so the tap can be told why
    EXPECT_EQ(s.caption->text, "BUY");
    s.buy->Click();
    EXPECT_EQ(s.feedback->text, ShopRowLook::kRefusal);
    EXPECT_EQ(s.purchases, 0);
    // The refusal stays up for kFeedbackSeconds; the extra tenth puts the check clearly past its
    // end.
    s.world.Advance(ShopRowLook::kFeedbackSeconds + 0.1f);
    EXPECT_EQ(s.feedback->text, "");
}

TEST(ShopRowLook, EnoughMoneyGivesTheRowItsColoursBackAndATapIsLeftToTheShop) {
    Shop s;
    // The row is greyed first, so the next line tests that the colours come back and not merely
    // that they were never changed.
    s.Give(0);
    s.Give(250);  // a balance equal to the price is enough
    EXPECT_EQ(s.price->color, s.look->affordableColor);
    EXPECT_FALSE(s.price->strikethrough);
    EXPECT_EQ(s.buy->image()->color, kGreenButton);
    s.buy->Click();
    // The row keeps quiet when the money is enough: the one purchase below comes from the shop's
    // own listener.
    EXPECT_EQ(s.feedback->text, "");
    EXPECT_EQ(s.purchases, 1);
}

TEST(ShopRowLook, AnOwnedRowIsAlwaysAffordableAndTheEquippedOneSaysSo) {
    Shop s;
    s.Give(0);
    // The balance is 0, far under 250, so only the hidden price can make the row affordable.
    s.priceDisplay->SetActive(false);  // the shop hides the price once the item is owned
    s.world.Step();
    EXPECT_TRUE(s.look->Affordable());
    EXPECT_EQ(s.buy->image()->color, kGreenButton);
    EXPECT_EQ(s.caption->text, "EQUIP");
    // The tick is the sign for equipped, and the caption follows it: BUY with a price showing,
    // EQUIP once owned, EQUIPPED with the tick on.
    s.tick->SetActive(true);
    s.world.Step();
    EXPECT_EQ(s.caption->text, "EQUIPPED");
}

TEST(ShopRowLook, TheColourBlindPaletteShowsShortInOrangeAndAffordableInBlueStillGreyingTheButton) {
    // Declared before the shop, so the palette is already in force when the row is built and takes
    // its first step.
    PaletteScope palette("colour-blind");
    Shop s;
    s.Give(249);
    EXPECT_EQ(s.price->color, Palette::kOrange);
    EXPECT_TRUE(s.price->strikethrough);
    EXPECT_NE(s.buy->image()->color, kGreenButton);  // the greyed button: a sign that is no hue
    s.Give(250);
    EXPECT_EQ(s.price->color, Palette::kBlue);
    EXPECT_FALSE(s.price->strikethrough);
    EXPECT_EQ(s.buy->image()->color, kGreenButton);
}

TEST(ShopRowLook, AnOwnedRowIsNeverStruckThroughThoughTheBalanceIsShort) {
    Shop s;
    s.Give(0);
    s.priceDisplay->SetActive(false);
    s.world.Step();
    // The flag is read although the text is hidden: ownership has to be looked at before the
    // balance, or a row with 0 money would be struck through.
    EXPECT_FALSE(s.price->strikethrough);
}

TEST(DisabledTapHint, ATapOnTheGreyedButtonSaysWhyForAMomentAndAWorkingOneIsLeftAlone) {
    World world;
    GameObject* o = world.CreateGameObject("BarricadesButton");
    Button* button = o->AddComponent<Button>();
    Text* caption = world.CreateGameObject("BarricadesButtonText", o->transform())->AddComponent<Text>();
    caption->text = "BARRICADES";
    DisabledTapHint* hint = o->AddComponent<DisabledTapHint>();
    hint->button = button;
    hint->caption = caption;
    world.Step();
    // The event goes straight to the hint's own handler. A disabled button does not pass a click
    // on to its listeners, so the hint cannot depend on onClick.
    PointerEventData tap;
    button->interactable = true;
    // While the button works the tap belongs to it, and the caption must not change.
    hint->OnPointerClick(tap);
    EXPECT_EQ(caption->text, "BARRICADES");
    button->interactable = false;
    hint->OnPointerClick(tap);
    EXPECT_EQ(caption->text, "buy some in SUPPLIES");
    // The hint puts back the caption it replaced once its seconds are over, so the button does not
    // keep the advice as its name.
    world.Advance(hint->seconds + 0.1f);
    EXPECT_EQ(caption->text, "BARRICADES");
}

TEST(TakenStepMark, OnlyALockedGreenStepShowsTheMark) {
    World world;
    GameObject* o = world.CreateGameObject("Step");
    Image* image = o->AddComponent<Image>();
    Button* step = o->AddComponent<Button>();
    GameObject* mark = world.CreateGameObject("Taken", o->transform());
    mark->SetActive(false);
    TakenStepMark* taken = o->AddComponent<TakenStepMark>();
    taken->button = step;
    taken->mark = mark;
    // Neither sign is enough alone: the colour must be green and the button locked. One step
    // object runs through the rows in order, so the last row also checks that a mark shown by the
    // row before is taken away again.
    struct Case {
        Color colour;
        bool interactable;
        bool marked;
    } cases[] = {{Color(1, 1, 1, 1), false, false},   // locked, not yet reachable
                 {Color(1, 1, 1, 1), true, false},    // the next step, open
                 {Color(0, 1, 0, 1), false, true},    // taken
                 {Color(0, 1, 0, 1), true, false}};   // green but answering: not taken
    for (const Case& c : cases) {
        image->color = c.colour;
        step->interactable = c.interactable;
        world.Step();
        EXPECT_EQ(mark->activeSelf(), c.marked) << c.colour.r << " " << c.interactable;
    }
}

TEST(TakenStepMark, TheMarkIsGreenByDefaultAndBlueForColourBlindEyesWhileTheStepKeepsItsRecord) {
    World world;
    GameObject* o = world.CreateGameObject("Step");
    Image* image = o->AddComponent<Image>();
    Button* step = o->AddComponent<Button>();
    GameObject* mark = world.CreateGameObject("Taken", o->transform());
    Image* shown = mark->AddComponent<Image>();
    TakenStepMark* taken = o->AddComponent<TakenStepMark>();
    taken->button = step;
    taken->mark = mark;
    // The step starts out as taken: its image has the taken colour and its button is locked. Only
    // the palette changes from here on.
    image->color = taken->takenColor;
    step->interactable = false;
    {
        // The braces end the default palette before the colour-blind one begins, so the two scopes
        // do not overlap.
        PaletteScope palette("default");
        world.Step();
        EXPECT_TRUE(mark->activeSelf());
        EXPECT_EQ(shown->color, Color(0, 1, 0, 1));
    }
    PaletteScope palette("colour-blind");
    world.Step();
    EXPECT_TRUE(mark->activeSelf()) << "the tick stays: the colour is never the only sign";
    EXPECT_EQ(shown->color, Palette::kBlue);
    // The mark is recoloured, never the step. A step painted blue would no longer match
    // takenColor, and the next frame would read it as not taken.
    EXPECT_EQ(image->color, Color(0, 1, 0, 1)) << "the step's own colour is the tree's record";
}

TEST(TakenStepMark, TheTickStandsOutOnTheBlueAsOnTheGreen) {
    World world;
    GameObject* o = world.CreateGameObject("Step");
    o->AddComponent<Image>()->color = Color(0, 1, 0, 1);
    Button* step = o->AddComponent<Button>();
    step->interactable = false;
    GameObject* mark = world.CreateGameObject("Taken", o->transform());
    mark->AddComponent<Image>();
    Image* tick = world.CreateGameObject("Tick", mark->transform())->AddComponent<Image>();
    TakenStepMark* taken = o->AddComponent<TakenStepMark>();
    taken->button = step;
    taken->mark = mark;
    // The tick is a separate image on top of the mark, so it needs a colour of its own that
    // changes along with the mark's.
    taken->tick = tick;
    {
        PaletteScope palette("default");
        world.Step();
        EXPECT_EQ(tick->color, taken->tickColor);
    }
    PaletteScope palette("colour-blind");
    world.Step();
    EXPECT_EQ(tick->color, Palette::kInk) << "a dark green tick is lost on the blue";
}

TEST(DisplaySettings, TheButtonsFlipTheRequestsAndTheCaptionsSayTheState) {
    World world;
    Screen::SetFullScreen(false);
    world.time().vSyncCount = 1;
    Text* full = world.CreateGameObject("FullScreenText")->AddComponent<Text>();
    Text* vsync = world.CreateGameObject("VsyncText")->AddComponent<Text>();
    GameObject* panel = world.CreateGameObject("SettingsPanel");
    // The panel is off while the component is added, so both captions are assigned before it is
    // first enabled. Switching it on then fills them in.
    panel->SetActive(false);
    DisplaySettings* d = panel->AddComponent<DisplaySettings>();
    d->fullScreenCaption = full;
    d->vsyncCaption = vsync;
    panel->SetActive(true);  // right at once, though no frame has run
    EXPECT_EQ(full->text, "Full screen: off");
    EXPECT_EQ(vsync->text, "Vertical sync: on");
    // Both captions are checked after the toggles without a step, so each toggle has to refresh
    // its caption itself.
    d->ToggleFullScreen();
    d->ToggleVsync();
    EXPECT_TRUE(Screen::fullScreen());
    EXPECT_EQ(world.time().vSyncCount, 0);
    EXPECT_EQ(full->text, "Full screen: on");
    EXPECT_EQ(vsync->text, "Vertical sync: off");
    // The state changes behind the component's back. The caption must be read from Screen on the
    // next frame and not from the last request, or it would go on saying "on".
    Screen::SetFullScreen(false);  // the window reports back: it could not
    world.Step();
    EXPECT_EQ(full->text, "Full screen: off");
}

TEST(DisplaySettings, ThePaletteButtonSwitchesColourBlindColoursAndSaysSo) {
    PaletteScope palette("default");
    World world;
    Text* caption = world.CreateGameObject("PaletteText")->AddComponent<Text>();
    DisplaySettings* d = world.CreateGameObject("SettingsPanel")->AddComponent<DisplaySettings>();
    d->paletteCaption = caption;
    world.Step();
    EXPECT_EQ(caption->text, "Colour-blind colours: off");
    // The palette is a global setting, so the caption and Settings::Current() are checked together
    // after each press, again without a step between.
    d->TogglePalette();
    EXPECT_EQ(Settings::Current().palette, "colour-blind");
    EXPECT_EQ(caption->text, "Colour-blind colours: on");
    d->TogglePalette();
    EXPECT_EQ(Settings::Current().palette, "default");
    EXPECT_EQ(caption->text, "Colour-blind colours: off");
}

TEST(DisplaySettings, EachChoiceIsKeptInTheSettingsFileForTheNextStart) {
    // The test changes the current settings, which are shared by the program, so the scope is
    // opened before anything touches them.
    PaletteScope restore("default");
    TempFolder folder;
    const std::filesystem::path file = folder / Settings::kFileName;
    // The comment and the damage_numbers line stand for what a player wrote by hand. Both have to
    // survive when the choices are saved.
    ASSERT_TRUE(Files::WriteFileAtomic(file, "# mine\n[display]\ndamage_numbers = false\n").ok);
    // Reads the file afresh each time, so a second call shows what the next start of the game
    // would get.
    auto load = [&] { return Settings::Load({folder.path(), std::nullopt, {}}); };
    SettingsResult loaded = load();
    ASSERT_TRUE(loaded.ok) << loaded.error;
    Settings::SetCurrent(loaded.settings);
    World world;
    // Full screen begins off and vertical sync on, so one toggle of each must be saved as on and
    // off.
    Screen::SetFullScreen(false);
    world.time().vSyncCount = 1;
    DisplaySettings* d = world.CreateGameObject("SettingsPanel")->AddComponent<DisplaySettings>();
    world.Step();
    d->TogglePalette();
    d->ToggleFullScreen();
    d->ToggleVsync();

    SettingsResult restarted = load();
    ASSERT_TRUE(restarted.ok) << restarted.error;
    EXPECT_EQ(restarted.settings.palette, "colour-blind");
    EXPECT_TRUE(restarted.settings.fullScreen);
    EXPECT_FALSE(restarted.settings.vsync);
    EXPECT_FALSE(restarted.settings.damageNumbers);
    // rfind with position 0 can match only at the very start, so a result of 0 means the file
    // still begins with the old text and the new entries come after it.
    EXPECT_EQ(Files::ReadFile(file)->rfind("# mine\n[display]\ndamage_numbers = false\n", 0), 0u) << *Files::ReadFile(file);

    // The file goes bad while the game runs: the choice holds for now, the file is left alone
    // and the log says so.
    ASSERT_TRUE(Files::WriteFileAtomic(file, "[display\n").ok);
    LogCapture log;
    // The palette goes back from colour-blind to default in memory, while the file must keep its
    // broken text byte for byte.
    d->TogglePalette();
    EXPECT_FALSE(Palette::ColourBlind());
    EXPECT_EQ(Files::ReadFile(file), "[display\n");
    EXPECT_TRUE(log.ContainsSubstring("is malformed at line 1")) << log.messages().size();
    EXPECT_TRUE(log.ContainsSubstring("the file is left as it is"));
    // Full screen is shared state as well and is left off for the tests that follow.
    Screen::SetFullScreen(false);
}

TEST(HiddenWhileOpen, TheHintGivesWayWhileAnyScreenIsOpen) {
    World world;
    GameObject* hint = world.CreateGameObject("Hint");
    GameObject* a = world.CreateGameObject("Supplies");
    GameObject* b = world.CreateGameObject("Placement");
    a->SetActive(false);
    b->SetActive(false);
    // The component sits on an object of its own, not on the hint it hides. It has to keep running
    // while the hint is inactive, or it could not bring it back.
    HiddenWhileOpen* h = world.CreateGameObject("Overlay")->AddComponent<HiddenWhileOpen>();
    h->target = hint;
    h->screens = {a, b};
    world.Step();
    EXPECT_TRUE(hint->activeSelf());
    // Only the second of the two screens opens, so the whole list has to be looked at and one open
    // entry is enough.
    b->SetActive(true);
    world.Step();
    EXPECT_FALSE(hint->activeSelf());
    b->SetActive(false);
    world.Step();
    EXPECT_TRUE(hint->activeSelf());
}

TEST(HiddenWhileOpen, WithGuidesTheHintShowsOnlyWhileOneOfThemIs) {
    World world;
    GameObject* hint = world.CreateGameObject("Hint");
    GameObject* hand = world.CreateGameObject("Hand");
    GameObject* screen = world.CreateGameObject("Supplies");
    hand->SetActive(false);
    screen->SetActive(false);
    HiddenWhileOpen* h = world.CreateGameObject("Overlay")->AddComponent<HiddenWhileOpen>();
    h->target = hint;
    h->screens = {screen};
    // With guides listed, the hint needs at least one of them active and no screen open. The test
    // above leaves this list empty, and then no guide is needed.
    h->onlyWith = {hand};
    world.Step();
    EXPECT_FALSE(hint->activeSelf());  // no hand points: nothing to follow
    hand->SetActive(true);
    world.Step();
    EXPECT_TRUE(hint->activeSelf());
    // The hand is still active here, so both conditions pull against each other and the open
    // screen has to decide.
    screen->SetActive(true);
    world.Step();
    EXPECT_FALSE(hint->activeSelf());  // a screen still wins
}

}  // namespace
