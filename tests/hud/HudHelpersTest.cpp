/*
 * Runs small HUD components in a throwaway World and checks what they leave on their objects. Most
 * tests build objects, add the component, run frames with Step or Advance, then read back text,
 * colour, rotation or position. Time scale is set to 0 in several of them to tell components that
 * run on game time from those that run on real time. Keys go through the global Input, so the test
 * that presses them resets it at its end.
 */
#include "hud/BillboardText.h"
#include "hud/FPSDisplay.h"
#include "hud/FindInactive.h"
#include "hud/KillTextAnimation.h"
#include "hud/LookAtMainCamera.h"
#include "hud/LookAtTargetOnce.h"
#include "hud/MobileFPS.h"
#include "hud/OneWayScroll.h"
#include "hud/OtoKaybol.h"
#include "hud/RotateObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/log/Debug.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/TextMesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

void ExpectNear(const Vector3& a, const Vector3& b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// Objects queued for destruction are left out, so a leftover on its way out does not count as a
// second copy. The comparison and the && give a bool, which adds 1 or 0 to the total.
int CountNamed(const World& world, const std::string& name) {
    int n = 0;
    for (GameObject* o : world.objects()) n += o->name == name && !o->destroyQueued();
    return n;
}

// --- Kill text --------------------------------------------------------------------------

TEST(KillTextDuration, ZeroOrLessEndsOnTheFirstFrameWithoutNaN) {
    // Zero would be a division by zero if progress were taken as elapsed time over duration, and a
    // negative one would give a progress below zero.
    for (float duration : {0.0f, -1.0f}) {
        World world;
        GameObject* object = world.CreateGameObject("KillText");
        auto* text = object->AddComponent<TextMesh>();
        text->color = Color(1, 0, 0, 1);
        auto* animation = object->AddComponent<KillTextAnimation>();
        animation->duration = duration;
        animation->StartAnimation();
        // A single step has to bring the whole animation to its end: the object is switched off,
        // the text has its full red back for the next use, and the position is the finite end
        // point (0.5, 0.5, 0).
        world.Step();
        EXPECT_FALSE(object->activeSelf()) << duration;
        EXPECT_EQ(text->color, Color(1, 0, 0, 1));
        const Vector3 p = object->transform()->localPosition();
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << duration;
        ExpectNear(p, {0.5f, 0.5f, 0});
    }
}

// --- MobileFPS ----------------------------------------------------------------------------

struct RateCase {
    int goodFps, okFps;
    Color expected;
};

// The measured rate is 4 in each case. With 4/2 it equals the good threshold and is good; with 5/4
// it misses good but equals the ok one; with 6/5 it is below both and is bad. Both comparisons
// therefore have to include equality.
TEST(MobileFPS, ColourAtTheThresholdsIsTheBetterOne) {
    // One frame of 0.25 s per refresh: exactly 4 frames a second.
    for (const RateCase& c : {RateCase{4, 2, MobileFPS::kGood}, RateCase{5, 4, MobileFPS::kOk},
                              RateCase{6, 5, MobileFPS::kBad}}) {
        World world;
        MobileFPS* fps = nullptr;
        world.Build([&] {
            fps = world.CreateGameObject("FPS")->AddComponent<MobileFPS>();
            fps->goodFps = c.goodFps;
            fps->okFps = c.okFps;
        });
        // 0.25 has an exact binary form, so the rate comes out as exactly 4 and the equality at
        // the threshold is not upset by rounding.
        world.Step(0.25f);
        ASSERT_TRUE(fps->textRef);
        EXPECT_EQ(fps->textRef->text, "FPS: 4");
        EXPECT_EQ(fps->textRef->color, c.expected) << c.goodFps << "/" << c.okFps;
    }
}

TEST(MobileFPS, AsksForItsRateWithoutVSyncAndMakesAReadoutAtTheTopCentre) {
    World world;
    world.CreateGameObject("FPS")->AddComponent<MobileFPS>();
    // No frame has run yet: the rate request and the whole readout must be in place as soon as the
    // component is added.
    EXPECT_EQ(world.time().targetFrameRate, 60);
    EXPECT_EQ(world.time().vSyncCount, 0);
    GameObject* canvas = world.Find("FPS_Canvas");
    ASSERT_NE(canvas, nullptr);
    EXPECT_TRUE(canvas->survivesSceneLoad());
    EXPECT_EQ(canvas->GetComponent<Canvas>()->renderMode, RenderMode::ScreenSpaceOverlay);
    auto* scaler = canvas->GetComponent<CanvasScaler>();
    ASSERT_NE(scaler, nullptr);
    EXPECT_EQ(scaler->uiScaleMode, ScaleMode::ScaleWithScreenSize);
    EXPECT_EQ(scaler->referenceResolution, Vector2(1080, 1920));
    EXPECT_NE(canvas->GetComponent<GraphicRaycaster>(), nullptr);
    Transform* textObject = canvas->transform()->Find("FPS_Text");
    ASSERT_NE(textObject, nullptr);
    auto* text = textObject->GetComponent<Text>();
    EXPECT_EQ(text->fontSize, 36);
    EXPECT_EQ(text->alignment, TextAnchor::UpperCenter);
    EXPECT_FALSE(text->raycastTarget);
    EXPECT_EQ(text->color, MobileFPS::kGood);
    auto* rt = textObject->GetComponent<RectTransform>();
    EXPECT_EQ(rt->sizeDelta, Vector2(600, 80));
    // Pivot and anchor both sit at the middle of the top edge, so the anchored position of -20
    // leaves the text hanging 20 units below that edge.
    EXPECT_EQ(rt->pivot, Vector2(0.5f, 1));
    EXPECT_EQ(rt->anchorMin, Vector2(0.5f, 1));
    EXPECT_EQ(rt->anchoredPosition(), Vector2(0, -20));
}

TEST(MobileFPS, ReadoutGoesIntoAnOverlayCanvasOfTheSceneButNotIntoAWorldSpaceOne) {
    // The two modes are opposite cases: the overlay canvas takes the readout in and no FPS_Canvas
    // is made, while the world-space one is passed over and the counter makes its own.
    for (RenderMode mode : {RenderMode::ScreenSpaceOverlay, RenderMode::WorldSpace}) {
        World world;
        GameObject* hud = world.CreateGameObject("HUD");
        hud->AddComponent<RectTransform>();
        hud->AddComponent<Canvas>()->renderMode = mode;
        auto* fps = world.CreateGameObject("FPS")->AddComponent<MobileFPS>();
        ASSERT_TRUE(fps->textRef);
        const bool inHud = fps->textRef->transform()->parent() == hud->transform();
        EXPECT_EQ(inHud, mode == RenderMode::ScreenSpaceOverlay);
        EXPECT_EQ(world.Find("FPS_Canvas") != nullptr, mode != RenderMode::ScreenSpaceOverlay);
    }
}

TEST(MobileFPS, ANewSceneReusesTheSurvivingCanvasAndItsReadout) {
    World world;
    MobileFPS* counter = nullptr;
    // The builder runs on each load, so counter ends up at the component of the second scene,
    // which is the one that has to find the canvas left by the first.
    const int scene = world.RegisterScene("Game", [&](World& w) {
        counter = w.CreateGameObject("FPS")->AddComponent<MobileFPS>();
    });
    world.LoadScene(scene);
    world.Advance(0.5f);
    world.LoadScene(scene);
    world.Step();
    // Counting matters here, since Find alone would not notice a second canvas or a second text
    // stacked on the first.
    EXPECT_EQ(CountNamed(world, "FPS_Canvas"), 1);
    EXPECT_EQ(CountNamed(world, "FPS_Text"), 1);
    ASSERT_TRUE(counter->textRef);
    EXPECT_EQ(counter->textRef->gameObject(), world.Find("FPS_Canvas")->transform()->Find("FPS_Text")->gameObject());
    world.Advance(0.5f);
    EXPECT_EQ(counter->textRef->text, "FPS: 60") << "the reused readout is live";
}

TEST(MobileFPS, CountsInUnscaledTimeWhilePausedAndSkipsARefreshWhenNoTimePassed) {
    World world;
    MobileFPS* fps = nullptr;
    world.Build([&] {
        fps = world.CreateGameObject("FPS")->AddComponent<MobileFPS>();
        // With an interval of 0 a refresh is due on each frame, so one Step is enough to see a new
        // rate.
        fps->updateInterval = 0;
    });
    world.Step(0);  // no time has passed: nothing to divide by
    EXPECT_EQ(fps->fps(), 0.0f);
    EXPECT_TRUE(fps->textRef->text.empty());
    // Scaled time now stands still. A counter that used it would have no time to divide by and the
    // text would stay empty.
    world.time().timeScale = 0;
    world.Step(0.5f);
    EXPECT_NEAR(fps->fps(), 4.0f, 1e-4f) << "two frames over 0.5 s of unscaled time";
    EXPECT_EQ(fps->textRef->text, "FPS: 4");
    // The count starts anew after a refresh, so only this frame is in it: 1 / 0.3 = 3.33. The
    // fraction is cut off, not rounded up as FPSDisplay does it.
    world.Step(0.3f);
    EXPECT_EQ(fps->textRef->text, "FPS: 3") << "the integer part of 3.33";
}

TEST(MobileFPS, DestroyedReadoutLeavesTheCounterCounting) {
    World world;
    auto* fps = world.CreateGameObject("FPS")->AddComponent<MobileFPS>();
    // textRef turns false once its object is destroyed, so the counter has to check it before
    // writing, yet go on measuring: the rate is still about 60 after a second of frames.
    world.Destroy(fps->textRef->gameObject());
    world.Advance(1);
    EXPECT_FALSE(fps->textRef);
    EXPECT_NEAR(fps->fps(), 60.0f, 0.5f);
}

// --- FPSDisplay ----------------------------------------------------------------------------

TEST(FPSDisplay, SmoothedRateRoundedUpAndTheTimeScaleKeys) {
    World world;
    GameObject* object = world.CreateGameObject("FPS");
    object->AddComponent<RectTransform>();
    auto* text = object->AddComponent<Text>();
    auto* display = object->AddComponent<FPSDisplay>();
    display->fpsText = text;
    world.Step(0);  // first frame, no time: no rate shown, no infinity
    EXPECT_TRUE(text->text.empty());
    EXPECT_EQ(world.time().targetFrameRate, 60);
    EXPECT_EQ(world.time().vSyncCount, 1);
    world.time().timeScale = 0;  // the readout runs on unscaled time
    // Each frame moves the smoothed time a tenth of the way to the real one. From 0 that is 0.5 *
    // 0.1 = 0.05 s, or 20 a second; the next is 0.05 + (0.5 - 0.05) * 0.1 = 0.095 s.
    world.Step(0.5f);            // smoothed frame time 0.05 s
    EXPECT_EQ(text->text, "20");
    world.Step(0.5f);            // 0.095 s: 10.5 a second, rounded up
    EXPECT_EQ(text->text, "11");

    // The digits open the armory and the supplies: they leave the time scale alone.
    for (KeyCode digit : {KeyCode::Alpha1, KeyCode::Alpha2}) {
        Input::SetKey(digit, true);
        world.Step();
        // EndFrame closes the input frame after the step, so a press is not seen as new again in
        // the next one.
        Input::EndFrame();
        Input::SetKey(digit, false);
        EXPECT_EQ(world.time().timeScale, 0) << static_cast<int>(digit);
    }
    // The time scale is still 0 from above, so the key has to be heard while the game stands
    // still. F5 sets 6 and F6 goes back to 1.
    Input::SetKey(KeyCode::F5, true);
    world.Step();
    Input::EndFrame();
    EXPECT_EQ(world.time().timeScale, 6);
    Input::SetKey(KeyCode::F5, false);
    Input::SetKey(KeyCode::F6, true);
    world.Step();
    Input::EndFrame();
    EXPECT_EQ(world.time().timeScale, 1);
    // Input is shared by the whole test program, and a key left down would reach the next test.
    Input::Reset();
}

// --- Facing the camera --------------------------------------------------------------------

struct CameraRig {
    // The label stays at the origin. The camera, if wanted, is at (10, 5, 0), looking along -x and
    // 20 degrees down, so its direction and its place relative to the label give different
    // answers. The log is captured to check what a missing camera makes the components say.
    World world;
    LogCapture log;
    GameObject* camera = nullptr;
    GameObject* label = world.CreateGameObject("Label");
    explicit CameraRig(bool withCamera) {
        if (!withCamera) return;
        camera = world.CreateGameObject("Main Camera");
        camera->tag = "MainCamera";
        camera->AddComponent<Camera>();
        camera->transform()->SetPosition({10, 5, 0});
        camera->transform()->SetEulerAngles({20, -90, 0});
    }
};

TEST(BillboardText, FacesTheSameWayAsTheCameraEveryFrame) {
    CameraRig rig(true);
    rig.label->AddComponent<BillboardText>();
    rig.world.Step();
    ExpectNear(rig.label->transform()->forward(), rig.camera->transform()->forward());
    // Only the camera's rotation changes, not its place, so a label that turned towards the
    // camera's position would fail here. The billboard has to copy the direction, and on each
    // frame.
    rig.camera->transform()->SetEulerAngles({0, 45, 0});
    rig.world.Step();
    ExpectNear(rig.label->transform()->forward(), rig.camera->transform()->forward());
}

TEST(BillboardText, WithoutACameraDoesNothing) {
    CameraRig rig(false);
    rig.label->AddComponent<BillboardText>();
    rig.world.Advance(0.1f);
    // With no camera to copy from, the rotation must stay untouched over several frames.
    EXPECT_EQ(rig.label->transform()->rotation(), Quaternion::identity());
}

TEST(LookAtMainCamera, StandsUprightWithItsBackToTheCamera) {
    CameraRig rig(true);
    rig.label->AddComponent<LookAtMainCamera>();
    rig.world.Step();
    ExpectNear(rig.label->transform()->up(), Vector3::up());
    // The direction runs from the camera to the label: (0, 0, 0) - (10, 5, 0) = (-10, -5, 0). The
    // height is dropped to keep the label upright, which leaves (-1, 0, 0).
    ExpectNear(rig.label->transform()->forward(), Vector3(-1, 0, 0));  // the camera is at +x
    rig.camera->transform()->SetPosition({0, 0, 10});
    rig.world.Step();
    ExpectNear(rig.label->transform()->forward(), Vector3(0, 0, -1));
}

TEST(LookAtTargetOnce, TurnsOnceTiltedAndIsGoneOneSecondLaterEvenPaused) {
    CameraRig rig(true);
    rig.label->AddComponent<LookAtTargetOnce>();
    rig.world.Step();
    // A yaw of 270 is the same as -90, away from the camera along -x. The tilt of 30 is not the
    // slope to the camera, which would be about 26.6 degrees for 5 up over 10 across.
    ExpectNear(rig.label->transform()->eulerAngles(), Vector3(30, 270, 0), 1e-2f);
    rig.camera->transform()->SetPosition({0, 0, 10});
    // The label is going to be destroyed, so its end is watched through a Ref, which turns false
    // then; the raw pointer in the rig would dangle.
    const Ref<GameObject> label = rig.label;
    rig.world.time().timeScale = 0;
    // Three seconds of frames pass, well over the label's one second, but none of it is game time.
    // The moved camera must not turn the label again either.
    rig.world.Advance(3);
    ASSERT_TRUE(label) << "a pause holds the removal";
    ExpectNear(rig.label->transform()->eulerAngles(), Vector3(30, 270, 0), 1e-2f);  // turned once only
    rig.world.time().timeScale = 1;
    // The little extra over one second lets the removal take place whatever the rounding of the
    // frames.
    rig.world.Advance(1.05f);
    EXPECT_FALSE(label);
}

TEST(CameraFacing, MissingCameraLogsAndTheOnceLabelStillGoes) {
    CameraRig rig(false);
    rig.label->AddComponent<LookAtMainCamera>();
    GameObject* once = rig.world.CreateGameObject("Once");
    once->AddComponent<LookAtTargetOnce>();
    const Ref<GameObject> onceRef = once;
    rig.world.Advance(1.1f);
    // There are two components and two messages after 1.1 seconds of frames, so the lack of a
    // camera is not logged on each frame. Both messages use the same text.
    EXPECT_EQ(rig.log.messages(), (std::vector<std::string>{LookAtMainCamera::kMissingCamera,
                                                            LookAtMainCamera::kMissingCamera}));
    EXPECT_EQ(rig.label->transform()->rotation(), Quaternion::identity());
    EXPECT_FALSE(onceRef);
}

// --- Scroll and spin ----------------------------------------------------------------------

TEST(OneWayScroll, OnlyMovesRightwards) {
    World world;
    GameObject* view = world.CreateGameObject("Weapons");
    view->AddComponent<RectTransform>();
    auto* scroll = view->AddComponent<ScrollRect>();
    auto* oneWay = view->AddComponent<OneWayScroll>();
    oneWay->scrollRect = scroll;
    scroll->SetNormalizedPosition({0.5f, 1});
    // This step makes 0.5 the furthest point reached. From here a smaller value is put back and a
    // larger one becomes the new limit: 0.2 returns to 0.5, 0.8 is kept, and 0.6 returns to 0.8.
    world.Step();
    scroll->SetNormalizedPosition({0.2f, 1});  // dragged left
    world.Step();
    EXPECT_EQ(scroll->horizontalNormalizedPosition, 0.5f);
    scroll->SetNormalizedPosition({0.8f, 1});  // dragged right: the new limit
    world.Step();
    scroll->SetNormalizedPosition({0.6f, 1});
    world.Step();
    EXPECT_EQ(scroll->horizontalNormalizedPosition, 0.8f);
    EXPECT_EQ(oneWay->furthest(), 0.8f);
}

TEST(RotateObject, SpinsAboutItsOwnUpAxisInGameTime) {
    World world;
    GameObject* coin = world.CreateGameObject("Coin");
    coin->transform()->SetEulerAngles({90, 0, 0});  // its own up is world -z... any tilt shows "own"
    coin->AddComponent<RotateObject>()->rotationSpeed = 30;
    const Vector3 up = coin->transform()->up();
    world.Advance(1);
    // A spin about the world's up axis would swing the tilted coin's own up around, so this tells
    // the two axes apart.
    ExpectNear(coin->transform()->up(), up);  // spinning about up leaves up where it is
    const Quaternion turned = coin->transform()->rotation();
    const float angle = Quaternion::Angle(Quaternion::Euler({90, 0, 0}), turned);
    // 30 degrees a second for one second. At 60 frames a second each frame turns 0.5 degrees, so
    // the tolerance allows for one frame more or less.
    EXPECT_NEAR(angle, 30, 0.6f);
    // The spin follows game time: at scale 0 a further second must leave the rotation exactly as
    // it was.
    world.time().timeScale = 0;
    world.Advance(1);
    EXPECT_EQ(coin->transform()->rotation(), turned);
}

// --- The include-inactive search ----------------------------------------------------------

TEST(FindInactive, FindsTaggedObjectsUnderInactiveParentsAndInactiveOnesDepthFirst) {
    World world;
    GameObject* panel = world.CreateGameObject("Panel");
    GameObject* row = world.CreateGameObject("Row", panel->transform());
    GameObject* tickA = world.CreateGameObject("TickA", row->transform());
    GameObject* other = world.CreateGameObject("Other");
    GameObject* tickB = world.CreateGameObject("TickB", panel->transform());
    GameObject* tickC = world.CreateGameObject("TickC", other->transform());
    // The template carries the tag too, but is no object of the scene, and must be missing from
    // the result.
    GameObject* templateTick = world.CreateTemplate("TemplateTick");
    for (GameObject* o : {tickA, tickB, tickC, templateTick}) o->tag = "Tick";
    // Two ways of being inactive are covered: TickA and TickB are on themselves but under a closed
    // panel, while TickC is off under an open parent.
    panel->SetActive(false);
    tickC->SetActive(false);
    other->AddComponent<OtoKaybol>();  // a marker with no behaviour: nothing changes
    world.Step();

    // Depth first means Panel, Row, TickA, then back up to TickB, and only then Other and TickC. A
    // search level by level would find TickB and TickC before TickA.
    EXPECT_EQ(FindInactive::FindGameObjectsWithTagIncludeInactive(world, "Tick"),
              (std::vector<GameObject*>{tickA, tickB, tickC}));
    EXPECT_TRUE(FindInactive::FindGameObjectsWithTagIncludeInactive(world, "Nothing").empty());
}

}  // namespace
