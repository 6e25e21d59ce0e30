/*
 * Checks where UI elements land on the screen and which object a pointer event reaches. The tests
 * build a small tree of canvas and elements under a fixed screen size, then read world corners,
 * scale factors or local points and compare them with numbers worked out by hand. The event tests
 * go on from there: a raycast picks an object, and EventSystem passes the event up the tree to a
 * receiver. The screen size is shared by the whole process, so the fixture sets it before and
 * after each test.
 */
#include "platform/core/Behaviour.h"
#include "platform/core/World.h"
#include "platform/input/Joystick.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records the pointer events it receives.
class PointerProbe : public Behaviour, public IPointerDownHandler, public IPointerUpHandler, public IDragHandler {
public:
    // Must point at a live vector before the first event arrives, because the handlers write
    // through it without a check.
    std::vector<std::string>* journal = nullptr;
    void OnPointerDown(PointerEventData&) override { journal->push_back(gameObject()->name + ":down"); }
    void OnPointerUp(PointerEventData&) override { journal->push_back(gameObject()->name + ":up"); }
    void OnDrag(PointerEventData& e) override {
        // The cast drops the fraction, so a delta of 7.0 is written as "7" and the journal can be
        // compared as plain text.
        journal->push_back(gameObject()->name + ":drag " + std::to_string(static_cast<int>(e.delta.x)));
    }
};

class ScreenSize : public ::testing::Test {
protected:
    void SetUp() override { Screen::SetResolution(1080, 1920); }
    // Some tests change the resolution, and the setting outlives their World. Putting it back
    // keeps the new size from reaching whatever runs next.
    void TearDown() override { Screen::SetResolution(1080, 1920); }

    // An overlay canvas with a raycaster.
    GameObject* MakeCanvas(World& world) {
        GameObject* c = world.CreateGameObject("Canvas");
        c->AddComponent<RectTransform>();
        c->AddComponent<GraphicRaycaster>();
        c->AddComponent<Canvas>();
        return c;
    }
    // Anchors and pivot keep their defaults, which centre the element on its parent. On the
    // fixture's screen that is the point (540, 960), the base of the numbers in the tests below.
    RectTransform* MakeElement(World& world, GameObject* parent, const std::string& name, Vector2 size) {
        GameObject* o = world.CreateGameObject(name, parent->transform());
        auto* rt = o->AddComponent<RectTransform>();
        rt->sizeDelta = size;
        return rt;
    }
};

TEST_F(ScreenSize, OverlayCanvasCoversTheScreenAndTopAnchoredChildSitsAtTheTop) {
    World world;
    GameObject* canvas = MakeCanvas(world);
    RectTransform* label = MakeElement(world, canvas, "FPS_Text", {600, 80});
    // The offset runs from the anchor to the pivot. With both at the top centre, (0, -20) puts the
    // label's top edge 20 pixels below the top of the screen.
    label->anchorMin = label->anchorMax = label->pivot = {0.5f, 1};
    label->SetAnchoredPosition({0, -20});

    Rect canvasRect = canvas->GetComponent<RectTransform>()->rect();
    EXPECT_FLOAT_EQ(canvasRect.width, 1080);
    EXPECT_FLOAT_EQ(canvasRect.height, 1920);
    EXPECT_EQ(label->anchoredPosition(), Vector2(0, -20));
    Vector3 corners[4];
    // Corners go clockwise from the lower left. The label is centred at x = 540 with width 600, so
    // it spans 240 to 840; its top is 1920 - 20 = 1900 and its bottom 1900 - 80 = 1820.
    label->GetWorldCorners(corners);
    EXPECT_EQ(corners[1], Vector3(240, 1900, 0));  // upper left, in screen pixels
    EXPECT_EQ(corners[3], Vector3(840, 1820, 0));  // lower right
}

TEST_F(ScreenSize, ResizeKeepsAnchoredPositionsSoChildrenFollowTheirAnchors) {
    World world;
    GameObject* canvas = MakeCanvas(world);
    RectTransform* label = MakeElement(world, canvas, "top", {100, 50});
    label->anchorMin = label->anchorMax = label->pivot = {0.5f, 1};
    label->SetAnchoredPosition({0, -20});
    Screen::SetResolution(800, 600);
    world.Step();  // the canvas refreshes after the frame's updates
    EXPECT_EQ(label->anchoredPosition(), Vector2(0, -20));
    Vector3 corners[4];
    label->GetWorldCorners(corners);
    // The upper right corner on the new screen: x = 800 / 2 + 100 / 2 = 450 and y = 600 - 20 =
    // 580. Without the refresh it would still be placed for the old size.
    EXPECT_EQ(corners[2], Vector3(450, 580, 0));
}

// Here the width scale is 540 / 1080 = 0.5 and the height scale 1920 / 1920 = 1. A match of 0
// takes the width alone and a match of 1 the height alone.
TEST_F(ScreenSize, ScaleWithScreenSizeBlendsWidthAndHeight) {
    World world;
    auto* scaler = world.CreateGameObject("c")->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1080, 1920};
    Screen::SetResolution(540, 1920);
    scaler->matchWidthOrHeight = 0;
    EXPECT_FLOAT_EQ(scaler->ComputeScaleFactor(), 0.5f);
    scaler->matchWidthOrHeight = 1;
    EXPECT_FLOAT_EQ(scaler->ComputeScaleFactor(), 1.0f);
    scaler->matchWidthOrHeight = 0.5f;
    // The blend is made on logarithms, so halfway between 0.5 and 1 is the square root of 0.5,
    // about 0.7071. A plain average would give 0.75.
    EXPECT_NEAR(scaler->ComputeScaleFactor(), 0.70710678f, 1e-5f);
}

// Expand takes the smaller of the two scales, so nothing of the design is cut off; Shrink takes
// the larger, so no part of the screen is left over. For 1280x720 the scales are 1280 / 1080 =
// 1.185 and 720 / 1920 = 0.375.
TEST_F(ScreenSize, ExpandFitsTheWholeDesignAndShrinkFillsTheScreen) {
    World world;
    auto* scaler = world.CreateGameObject("c")->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1080, 1920};
    struct Case {
        int width, height;
        float expand, shrink;
    };
    for (const Case c : {Case{540, 960, 0.5f, 0.5f},      // the design's own shape: both agree
                         Case{1280, 720, 0.375f, 1.1851852f},  // landscape: the height limits
                         Case{1080, 3840, 1.0f, 2.0f}}) {  // taller than the design: the width limits
        Screen::SetResolution(c.width, c.height);
        scaler->screenMatchMode = ScreenMatchMode::Expand;
        EXPECT_NEAR(scaler->ComputeScaleFactor(), c.expand, 1e-5f) << c.width << "x" << c.height;
        scaler->screenMatchMode = ScreenMatchMode::Shrink;
        EXPECT_NEAR(scaler->ComputeScaleFactor(), c.shrink, 1e-5f) << c.width << "x" << c.height;
    }
}

TEST_F(ScreenSize, ScreenPointConvertsIntoARectsLocalSpace) {
    World world;
    GameObject* canvas = MakeCanvas(world);
    RectTransform* area = MakeElement(world, canvas, "area", {400, 200});  // centred on the screen
    Vector2 local;
    // An overlay canvas has no camera, hence the null. The result is measured from the element's
    // centre pivot: 640 - 540 = 100 and 1000 - 960 = 40.
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*area, {640, 1000}, nullptr, local));
    EXPECT_EQ(local, Vector2(100, 40));
    // The area reaches 200 to the right and 100 up from the centre, so (740, 1060) is exactly its
    // upper right corner. The edge counts as inside, and one pixel further does not.
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(*area, {740, 1060}));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*area, {741, 1060}));
}

TEST_F(ScreenSize, RaycastFindsTheTopmostGraphicAndATapClicksItsButton) {
    World world;
    GameObject* canvas = MakeCanvas(world);
    RectTransform* back = MakeElement(world, canvas, "back", {1080, 1920});
    back->gameObject()->AddComponent<Image>();
    // Made after the full-screen image under the same parent, so it is drawn over it and wins the
    // raycast where both overlap. It covers x from 440 to 640 and y from 860 to 1060, which leaves
    // (10, 10) to the image behind.
    RectTransform* front = MakeElement(world, canvas, "reload", {200, 200});
    front->gameObject()->AddComponent<Image>();
    auto* button = front->gameObject()->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });

    EXPECT_EQ(EventSystem::Raycast(world, {540, 960}), front->gameObject());
    EXPECT_EQ(EventSystem::Raycast(world, {10, 10}), back->gameObject());

    PointerEventData tap;
    tap.position = {540, 960};
    EXPECT_EQ(EventSystem::PointerClick(EventSystem::Raycast(world, tap.position), tap), front->gameObject());
    EXPECT_EQ(clicks, 1);

    // A graphic that is no raycast target stays visible but lets the pointer through, so the same
    // point now finds the image behind it.
    front->gameObject()->GetComponent<Image>()->raycastTarget = false;
    EXPECT_EQ(EventSystem::Raycast(world, {540, 960}), back->gameObject());
}

TEST_F(ScreenSize, PointerEventsBubbleToTheNearestReceivingAncestor) {
    World world;
    std::vector<std::string> j;
    GameObject* canvas = MakeCanvas(world);
    RectTransform* knob = MakeElement(world, canvas, "knob", {50, 50});
    knob->gameObject()->AddComponent<PointerProbe>()->journal = &j;
    // The icon has no handler of its own. Events sent to it must climb to the knob, and the calls
    // return the object that received them.
    RectTransform* icon = MakeElement(world, knob->gameObject(), "icon", {20, 20});

    PointerEventData e;
    // The delta is set for all the calls, but only the drag handler writes it down.
    e.delta = {7, 0};
    EXPECT_EQ(EventSystem::PointerDown(icon->gameObject(), e), knob->gameObject());
    EventSystem::Drag(icon->gameObject(), e);
    EventSystem::PointerUp(icon->gameObject(), e);
    EXPECT_EQ(EventSystem::BeginDrag(icon->gameObject(), e), nullptr);  // nobody receives begin-drag
    EXPECT_EQ(j, (std::vector<std::string>{"knob:down", "knob:drag 7", "knob:up"}));

    // A disabled component no longer receives events. No other ancestor handles pointer-down, so
    // the search ends with null.
    knob->gameObject()->GetComponent<PointerProbe>()->SetEnabled(false);
    EXPECT_EQ(EventSystem::PointerDown(icon->gameObject(), e), nullptr);
}

// The deflection is the finger's offset divided by half the pad's size. The pad is 200 wide, so 50
// pixels to the right give 50 / 100 = 0.5.
TEST_F(ScreenSize, FingerOnAJoystickDeflectsItByItsOffsetFromTheCentre) {
    World world;
    GameObject* canvas = MakeCanvas(world);
    RectTransform* pad = MakeElement(world, canvas, "movement", {200, 200});
    auto* stick = pad->gameObject()->AddComponent<Joystick>();

    PointerEventData finger;
    finger.position = {540 + 50, 960};
    EventSystem::PointerDown(pad->gameObject(), finger);
    EXPECT_FLOAT_EQ(stick->Horizontal(), 0.5f);
    EXPECT_FLOAT_EQ(stick->Vertical(), 0);
    // An offset of 300 would give 3 and is limited to 1. The drag still goes to the pad although
    // the finger has left it.
    finger.position = {540, 960 + 300};  // far outside: held at the rim
    EventSystem::Drag(pad->gameObject(), finger);
    EXPECT_FLOAT_EQ(stick->Vertical(), 1);
    // Letting go brings the stick back to zero, or the player would keep moving.
    EventSystem::PointerUp(pad->gameObject(), finger);
    EXPECT_EQ(stick->Direction(), Vector2(0, 0));
}

}  // namespace
