// What the screens show, as the page's tests read it: names, window-pixel boxes that a tap at
// their centre hits, texts, control states, the painting order and the pause panel's items.
#include "FrontFixture.h"

#include "app/front/PauseMenu.h"
#include "app/front/ScreenInventory.h"
#include "platform/ui/Button.h"

#include <string>

namespace {

// The last (topmost) element of that name, or null.
const Json* Named(const Json& screen, const std::string& name) {
    // Points into the caller's Json, so it must not be used once that is gone.
    const Json* found = nullptr;
    for (const Json& e : screen.at("elements"))
        if (e.at("name") == name) found = &e;
    return found;
}

Vector2 Centre(const Json& e) {
    // x and y are the box's top left corner: x 100 with w 80 gives 140.
    return {e.at("x").get<float>() + e.at("w").get<float>() / 2, e.at("y").get<float>() + e.at("h").get<float>() / 2};
}

// Unlike Named this stops at the first match; -1 means not listed.
int IndexOf(const Json& screen, const std::string& name) {
    const Json& all = screen.at("elements");
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i].at("name") == name) return static_cast<int>(i);
    return -1;
}

TEST_F(FrontTest, EachShownElementHasItsWindowBoxTextAndControlState) {
    // The arguments are the window's height, whether the game is paused, and the pause panel, null
    // when there is none.
    const Json screen = ScreenInventory::Take(*world, 960, false, nullptr);
    EXPECT_EQ(screen.at("scene"), "Game");
    EXPECT_EQ(screen.at("paused"), false);
    EXPECT_FALSE(screen.contains("pause"));
    const Json* next = Named(screen, "NextNightButton");
    ASSERT_NE(next, nullptr) << screen.dump();
    EXPECT_EQ(next->at("control"), true);
    EXPECT_EQ(next->at("interactable"), true);
    const Vector2 at = Centre(*next);
    EXPECT_NEAR(at.x, WindowCentre("NextNightButton").x, 0.2f);
    EXPECT_NEAR(at.y, WindowCentre("NextNightButton").y, 0.2f);
    const Json* day = Named(screen, "NightText");
    ASSERT_NE(day, nullptr);
    EXPECT_EQ(day->at("text"), "DAY 1");
    // A plain text has no control key at all, not one set to false.
    EXPECT_FALSE(day->contains("control"));
}

TEST_F(FrontTest, ATapAtAnElementsCentreHitsIt) {
    // The temporary Json lives until the whole statement ends, and Centre copies the numbers out,
    // so the pointer from Named is still good here.
    Click(Centre(*Named(ScreenInventory::Take(*world, 960, false, nullptr), "NextNightButton")));
    EXPECT_FALSE(Shown("NextNightButton"));  // the night has begun
    EXPECT_EQ(Named(ScreenInventory::Take(*world, 960, false, nullptr), "NextNightButton"), nullptr)
        << "a hidden element is not listed";
}

TEST_F(FrontTest, ElementsComeInThePaintersOrderAndFollowAResize) {
    world->Find("SettingsButton")->GetComponent<Button>()->Click();
    Json screen = ScreenInventory::Take(*world, 960, false, nullptr);
    // Once the panel is known to be listed, a failure of the next check can only be about the
    // order.
    ASSERT_GE(IndexOf(screen, "SettingsPanel"), 0);
    EXPECT_LT(IndexOf(screen, "SuppliesButton"), IndexOf(screen, "SettingsPanel")) << "the panel is over the day's buttons";

    Resize(1280, 720);
    // The inventory is a snapshot, so it is taken again after the resize, with the new window
    // height.
    screen = ScreenInventory::Take(*world, 720, false, nullptr);
    const Vector2 at = Centre(*Named(screen, "SettingsPanel"));
    EXPECT_NEAR(at.x, WindowCentre("SettingsPanel").x, 0.2f);
    EXPECT_NEAR(at.y, WindowCentre("SettingsPanel").y, 0.2f);
    EXPECT_LT(at.y, 720);
}

TEST_F(FrontTest, TheOpenPausePanelListsItsItemsByLabel) {
    PauseMenu pause;
    pause.Open();
    // Laid out before the inventory is taken, since that is what gives the items their places in
    // this window.
    pause.Layout(540, 960, false, true);
    const Json screen = ScreenInventory::Take(*world, 960, true, &pause);
    EXPECT_EQ(screen.at("paused"), true);
    // Stops the test on a mismatch, so front() below is not called on an empty list.
    ASSERT_EQ(screen.at("pause").size(), pause.items().size());
    const Json& first = screen.at("pause").front();
    EXPECT_EQ(first.at("name"), pause.items().front().label);
    // An item's rect is measured upwards from the bottom, so its top edge is yMax: 600 in a window
    // 960 high is listed as y 360.
    EXPECT_NEAR(first.at("y").get<float>(), 960 - pause.items().front().rect.yMax(), 0.1f);
    // Paused under the settings screen: held, with no panel.
    EXPECT_FALSE(ScreenInventory::Take(*world, 960, true, nullptr).contains("pause"));
}

}  // namespace
