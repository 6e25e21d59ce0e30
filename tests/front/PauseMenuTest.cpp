// The pause panel on its own: how keys walk it and how Quit is reached.
#include "app/front/PauseMenu.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// Feeds a bare menu key events with a clock the test itself moves, so a hold takes no real time.
// Key lays the panel out again after each event, because the event may have turned the page and
// both items() and the next key need the new one. Press adds the release at the same instant,
// while Key alone leaves the key down for Tick to measure. The first item's label tells which page
// is open.
class PauseMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        menu.Open();
        menu.Layout(540, 960, false, true);
    }
    PauseMenu::Action Key(KeyCode k, InputEvent::Kind kind = InputEvent::Kind::KeyDown) {
        InputEvent e;
        e.kind = kind;
        e.key = k;
        const PauseMenu::Action a = menu.Handle(e, 960, now);
        menu.Layout(540, 960, false, true);
        return a;
    }
    // A press and its release in the same instant, as a mashed key comes.
    PauseMenu::Action Press(KeyCode k) {
        const PauseMenu::Action a = Key(k);
        const PauseMenu::Action b = Key(k, InputEvent::Kind::KeyUp);
        return a != PauseMenu::Action::None ? a : b;
    }
    std::string Title() const { return menu.items().front().label; }

    PauseMenu menu;
    double now = 10;
};

// Had the choice wrapped round to Quit, Return would give None here, as the next test shows.
TEST_F(PauseMenuTest, UpOnResumeStaysOnResume) {
    Press(KeyCode::UpArrow);
    EXPECT_EQ(Press(KeyCode::Return), PauseMenu::Action::Resume);
}

TEST_F(PauseMenuTest, DownOnQuitStaysOnQuitAndQuitOnlyAsks) {
    for (int i = 0; i < 5; ++i) Press(KeyCode::DownArrow);
    EXPECT_EQ(Press(KeyCode::Return), PauseMenu::Action::None);
    ASSERT_EQ(menu.items().size(), 2u);
    EXPECT_EQ(Title(), "Keep playing");
    // Keep playing (the first, chosen at once) goes back to the main page.
    EXPECT_EQ(Press(KeyCode::Return), PauseMenu::Action::None);
    EXPECT_EQ(Title(), "Resume");
}

TEST_F(PauseMenuTest, EnterHeldOnTheConfirmationQuits) {
    // Two steps down reach Quit and Return turns to the confirmation; one more step leaves Keep
    // playing.
    Press(KeyCode::DownArrow), Press(KeyCode::DownArrow), Press(KeyCode::Return);
    Press(KeyCode::DownArrow);
    EXPECT_EQ(Key(KeyCode::Return), PauseMenu::Action::None);
    now += PauseMenu::kQuitHold * 0.5;
    EXPECT_EQ(menu.Tick(now), PauseMenu::Action::None) << "not held long enough yet";
    now += PauseMenu::kQuitHold;
    EXPECT_EQ(menu.Tick(now), PauseMenu::Action::Quit);
}

TEST_F(PauseMenuTest, LettingGoBeforeTheHoldIsDoneQuitsNothing) {
    Press(KeyCode::DownArrow), Press(KeyCode::DownArrow), Press(KeyCode::Return);
    Press(KeyCode::DownArrow);
    Key(KeyCode::Return);
    now += PauseMenu::kQuitHold * 0.5;
    Key(KeyCode::Return, InputEvent::Kind::KeyUp);
    // The clock is now 2.5 holds past the press, so only the release can have stopped the quit.
    now += PauseMenu::kQuitHold * 2;
    EXPECT_EQ(menu.Tick(now), PauseMenu::Action::None);
}

TEST_F(PauseMenuTest, ThousandsOfQuickPressesNeverQuit) {
    const KeyCode keys[] = {KeyCode::UpArrow, KeyCode::DownArrow, KeyCode::W, KeyCode::S, KeyCode::Tab,
                            KeyCode::Return,  KeyCode::Space,     KeyCode::Escape, KeyCode::Q};
    // The fixed seed makes the same presses every run, so a failing press number can be replayed.
    std::mt19937 random(7);
    for (int i = 0; i < 20000; ++i) {
        const PauseMenu::Action a = Press(keys[random() % std::size(keys)]);
        ASSERT_NE(a, PauseMenu::Action::Quit) << "press " << i;
        // Opened again so the remaining presses still meet an open panel.
        if (a == PauseMenu::Action::Resume) menu.Open();
        now += 0.05;
        ASSERT_NE(menu.Tick(now), PauseMenu::Action::Quit) << "press " << i;
    }
}

}  // namespace
