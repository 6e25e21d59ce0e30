/*
 * Resizes the screen under a small canvas and checks that the layout swaps between a portrait and
 * a wide design, and back. The fixture builds a panel with a title hanging from its top edge, then
 * registers the panel's wide place. A new resolution is picked up by the next world step, so the
 * tests step after each change before they look at sizes, scale or corners.
 */
#include "platform/ui/WideLayout.h"

#include "platform/core/World.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

namespace {

class WideLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetResolution(1080, 1920);
        canvas = world.CreateGameObject("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        scaler = canvas->AddComponent<CanvasScaler>();
        scaler->uiScaleMode = ScaleMode::ScaleWithScreenSize;
        scaler->referenceResolution = {1080, 1920};
        // Expand takes the smaller of the two ratios of screen to reference, so the whole design
        // fits.
        scaler->screenMatchMode = ScreenMatchMode::Expand;
        panel = Element(canvas, "Panel", {0.5f, 0.5f}, {0, 0}, {1000, 1500});
        title = Element(panel->gameObject(), "Title", {0.5f, 1}, {0, -30}, {800, 100});
        layout = canvas->AddComponent<WideLayout>();
        layout->scaler = scaler;
        layout->Place(panel, {0.5f, 0.5f}, {0, 90}, {1980, 900});
    }
    // The resolution is shared by the whole process and would otherwise leak into later tests.
    void TearDown() override { Screen::SetResolution(1080, 1920); }
    RectTransform* Element(GameObject* parent, const char* name, Vector2 anchor, Vector2 position, Vector2 size) {
        auto* rt = world.CreateGameObject(name, parent->transform())->AddComponent<RectTransform>();
        // With both anchors and the pivot on one point, sizeDelta is the full size and the
        // position is the offset from that same point of the parent.
        rt->anchorMin = rt->anchorMax = rt->pivot = anchor;
        rt->sizeDelta = size;
        rt->SetAnchoredPosition(position);
        return rt;
    }
    float TitleTop() {
        Vector3 c[4];
        title->GetWorldCorners(c);
        return c[1].y;
    }

    World world;
    GameObject* canvas = nullptr;
    CanvasScaler* scaler = nullptr;
    RectTransform* panel = nullptr;
    RectTransform* title = nullptr;
    WideLayout* layout = nullptr;
};

TEST_F(WideLayoutTest, AWideWindowTakesTheWideDesignAndPlacesAndATallOneGivesThemBack) {
    world.Step();
    EXPECT_FALSE(layout->wide());
    EXPECT_EQ(panel->sizeDelta, Vector2(1000, 1500));
    EXPECT_FLOAT_EQ(scaler->ComputeScaleFactor(), 1.0f);

    Screen::SetResolution(1280, 720);
    world.Step();
    EXPECT_TRUE(layout->wide());
    // 720 rows hold the 1440-unit design at 0.5: a phone's text size, not the 0.375 of the
    // portrait design squeezed into them.
    EXPECT_FLOAT_EQ(scaler->ComputeScaleFactor(), 0.5f);
    EXPECT_EQ(panel->sizeDelta, Vector2(1980, 900));
    EXPECT_EQ(panel->anchoredPosition(), Vector2(0, 90));
    // The child anchored to the panel's top follows the panel's new top.
    EXPECT_EQ(title->anchoredPosition(), Vector2(0, -30));
    // In design units: middle 720, panel raised by 90, half its height 450, title 30 below the
    // top. That is 1230, or 615 pixels at 0.5.
    EXPECT_NEAR(TitleTop(), (720 + 90 + 450 - 30) * 0.5f, 0.01f);

    Screen::SetResolution(540, 960);
    world.Step();
    EXPECT_FALSE(layout->wide());
    EXPECT_FLOAT_EQ(scaler->ComputeScaleFactor(), 0.5f);
    EXPECT_EQ(panel->sizeDelta, Vector2(1000, 1500));
    EXPECT_EQ(panel->anchoredPosition(), Vector2(0, 0));
    EXPECT_NEAR(TitleTop(), (960 + 750 - 30) * 0.5f, 0.01f);
}

TEST_F(WideLayoutTest, APlaceGivenWhileWideIsTakenAtOnceAndTheBuiltPlaceKept) {
    Screen::SetResolution(1920, 1080);
    world.Step();
    ASSERT_TRUE(layout->wide());
    RectTransform* button = Element(canvas, "Button", {0, 0.5f}, {30, 370}, {300, 120});
    // The layout is already wide, so Place has to note the button's present place before moving
    // it; the return to portrait below depends on that.
    layout->Place(button, {0, 1}, {30, -360}, {300, 120});
    EXPECT_EQ(button->anchorMin, Vector2(0, 1));
    EXPECT_EQ(button->anchoredPosition(), Vector2(30, -360));
    Screen::SetResolution(1080, 1920);
    world.Step();
    EXPECT_EQ(button->anchorMin, Vector2(0, 0.5f));
    EXPECT_EQ(button->anchoredPosition(), Vector2(30, 370));
}

}  // namespace
