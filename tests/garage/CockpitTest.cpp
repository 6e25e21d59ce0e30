/*
 * These tests drive the car's cockpit, gauges, handbrake, drag controls, driver choice, trigger
 * zones and two small helpers without a full garage scene. A test makes a GarageTestScene, creates
 * just the objects it needs inside world.Build, assigns the references the components expect, and
 * then calls their methods or moves time with Step and Advance. Preferences, pointer and key input
 * and the registered needles are global state, so stored values are set after the scene has
 * installed its store, and whatever a test leaves behind is reset before the next one runs.
 */
#include "GarageTestScene.h"

#include "garage/ArabayaBin.h"
#include "garage/CharacterSelect.h"
#include "garage/CharacterSelect2.h"
#include "garage/DragLimit.h"
#include "garage/DragNew.h"
#include "garage/DragUI.h"
#include "garage/DravoCamera.h"
#include "garage/GarageTarget.h"
#include "garage/Gosterge.h"
#include "garage/GostergeObje.h"
#include "garage/Handbrake.h"
#include "garage/Park1.h"
#include "garage/test.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"

namespace {

// Builds one DravoCamera with its views, clips, sounds and buttons in the state a fresh scene has:
// outside view on, inside objects off, the "open" buttons shown and the "close" buttons hidden.
// The tests below rely on this start, since many of them check a change away from it. The closing
// Step lets the component start before a test presses anything.
struct CockpitRig {
    explicit CockpitRig(GarageTestScene& s) {
        s.world.Build([&] {
            cockpit = s.Object("Cockpit")->AddComponent<DravoCamera>();
            // The first view is a Camera component that is switched through enabled(), while the
            // other views are whole objects switched through activeSelf(). The checks therefore
            // differ for Camera1.
            cockpit->Camera1 = s.Object("Camera1")->AddComponent<Camera>();
            cockpit->Camera2 = s.Object("Camera2", false);
            cockpit->Camera3 = s.Object("Camera3", false);
            cockpit->IcKamera = s.Object("IcKamera", false);
            cockpit->DireksiyonGenel = s.Object("DireksiyonGenel");
            cockpit->IcDireksiyon = s.Object("IcDireksiyon", false);
            cockpit->Gosterge = s.Object("Gosterge");
            cockpit->Gosterge2 = s.Object("Gosterge2");
            cockpit->click = s.Sound("click");
            cockpit->bagajOpenSes = s.Sound("open");
            cockpit->bagajCloseSes = s.Sound("close");
            auto anim = [&](const char* name, std::initializer_list<const char*> clips) {
                Animation* a = s.Object(name)->AddComponent<Animation>();
                // With automatic playing off, a true IsPlaying comes from the call under test and
                // not from the start of the scene.
                a->playAutomatically = false;
                // A clip lasts one second, the same time after which the buttons are swapped, so
                // Advance(0.9) and Advance(1.1) fall on either side of both.
                for (const char* c : clips) a->AddClip(c, 1.0f);
                return a;
            };
            cockpit->kapilar = anim("Doors", {"kapilarAcik", "kapilarAcikKapali"});
            cockpit->Bagaj = anim("Boot", {"arabaArka", "arabaArkaKapan"});
            cockpit->kaput = anim("Bonnet", {"arabaKaput", "arabaKaputKapan"});
            cockpit->DireksiyonAnim = anim("Steering", {"DireksiyonSol", "DireksiyonSolTers", "DireksiyonSag", "DireksiyonSagTers"});
            // Fills two references from one object: the Button, whose interactable flag is checked
            // during a transition, and the GameObject, whose active state shows which of the pair
            // is visible.
            auto button = [&](const char* name, bool shown, Ref<Button>& asButton, Ref<GameObject>& asObject) {
                GameObject* o = s.Object(name, shown);
                asButton = o->AddComponent<Button>();
                asObject = o;
            };
            button("DoorsOpen", true, cockpit->kapilarImage1, cockpit->kapilarButon1);
            button("DoorsClose", false, cockpit->kapilarImage2, cockpit->kapilarButon2);
            button("BootOpen", true, cockpit->bagajImage1, cockpit->bagajButon1);
            button("BootClose", false, cockpit->bagajImage2, cockpit->bagajButon2);
            button("BonnetOpen", true, cockpit->kaputImage1, cockpit->kaputButon1);
            button("BonnetClose", false, cockpit->kaputImage2, cockpit->kaputButon2);
        });
        s.world.Step();
    }
    DravoCamera* cockpit = nullptr;
};

// Follows sayi through one round, 0 to 1 to 2 and back to 0. After the last press the objects must
// be exactly as they were at the start, so a view added to the round has to be undone by the next
// press.
TEST(GarageCockpit, ThreeCameraPressesReturnToTheMainView) {
    GarageTestScene s("OyunYedek");
    CockpitRig rig(s);
    DravoCamera& c = *rig.cockpit;
    c.CameraDegis();
    EXPECT_EQ(c.sayi, 1);
    EXPECT_FALSE(c.Camera1->enabled());
    EXPECT_TRUE(c.Camera2->activeSelf());
    EXPECT_TRUE(c.IcKamera->activeSelf());
    EXPECT_TRUE(c.IcDireksiyon->activeSelf());
    EXPECT_FALSE(c.DireksiyonGenel->activeSelf());
    EXPECT_FALSE(c.Gosterge->activeSelf());
    c.CameraDegis();
    EXPECT_EQ(c.sayi, 2);
    EXPECT_TRUE(c.Camera3->activeSelf());
    // The second press has to switch off what the first switched on; otherwise two views would be
    // active together.
    EXPECT_FALSE(c.Camera2->activeSelf());
    EXPECT_FALSE(c.IcKamera->activeSelf());
    EXPECT_TRUE(c.Gosterge2->activeSelf());
    c.CameraDegis();
    EXPECT_EQ(c.sayi, 0);
    EXPECT_TRUE(c.Camera1->enabled());
    EXPECT_FALSE(c.Camera2->activeSelf() || c.Camera3->activeSelf() || c.IcKamera->activeSelf() ||
                 c.IcDireksiyon->activeSelf());
    EXPECT_TRUE(c.DireksiyonGenel->activeSelf() && c.Gosterge->activeSelf() && c.Gosterge2->activeSelf());
    EXPECT_EQ(c.click->playCount(), 3);

    c.sayi = 7;  // set by the scene outside the views
    // With sayi at 7 the press matches none of the three views and does not wrap: the counter goes
    // to 8 and Camera1 stays on.
    c.CameraDegis();
    EXPECT_EQ(c.sayi, 8);
    EXPECT_TRUE(c.Camera1->enabled()) << "nothing but the counter changes";
}

// A press does its work in two parts: clip and inert button at once, swap of the two buttons after
// a second. The inert state prevents a second press from starting the same transition again.
TEST(GarageCockpit, DoorButtonsSwapAfterOneSecondWithThePressedOneInertMeanwhile) {
    GarageTestScene s("OyunYedek");
    CockpitRig rig(s);
    DravoCamera& c = *rig.cockpit;
    c.KapilarAc();
    EXPECT_TRUE(c.kapilar->IsPlaying("kapilarAcik"));
    // The doors use the boot's open and close sounds, so bagajOpenSes is the right source here
    // too.
    EXPECT_TRUE(c.bagajOpenSes->isPlaying());
    EXPECT_FALSE(c.kapilarImage1->interactable);
    EXPECT_FALSE(c.kapilarImage1->Click()) << "the pressed button is inert during the transition";
    s.world.Advance(0.9f);
    EXPECT_TRUE(c.kapilarButon1->activeSelf());
    EXPECT_FALSE(c.kapilarButon2->activeSelf());
    // 0.9 and 0.2 add up to 1.1 seconds, just past the swap. The pressed button is hidden by then,
    // but it must be interactable again or the next round of opening would find it dead.
    s.world.Advance(0.2f);
    EXPECT_FALSE(c.kapilarButon1->activeSelf());
    EXPECT_TRUE(c.kapilarButon2->activeSelf());
    EXPECT_TRUE(c.kapilarImage1->interactable);

    c.KapilarKapat();
    EXPECT_TRUE(c.kapilar->IsPlaying("kapilarAcikKapali"));
    EXPECT_FALSE(c.kapilarImage2->interactable);
    EXPECT_FALSE(c.bagajCloseSes->isPlaying()) << "the closing sound comes at the end";
    // The doors close with the opposite order of sound: opening plays its sound on the press,
    // closing plays it with the swap after one second.
    s.world.Advance(1.1f);
    EXPECT_TRUE(c.bagajCloseSes->isPlaying());
    EXPECT_TRUE(c.kapilarButon1->activeSelf());
    EXPECT_FALSE(c.kapilarButon2->activeSelf());
    EXPECT_TRUE(c.kapilarImage2->interactable);
}

// Runs two transitions at the same time to show that boot and bonnet keep separate clips, buttons
// and timers, and that neither changes the door buttons.
TEST(GarageCockpit, BootAndBonnetPlayTheirOwnClips) {
    GarageTestScene s("OyunYedek");
    CockpitRig rig(s);
    DravoCamera& c = *rig.cockpit;
    c.BagajAc();
    c.KaputAc();
    EXPECT_TRUE(c.Bagaj->IsPlaying("arabaArka"));
    EXPECT_TRUE(c.kaput->IsPlaying("arabaKaput"));
    s.world.Advance(1.1f);
    EXPECT_TRUE(c.bagajButon2->activeSelf() && c.kaputButon2->activeSelf());
    EXPECT_TRUE(c.kapilarButon1->activeSelf()) << "the doors were not touched";
    c.BagajKapat();
    c.KaputKapat();
    EXPECT_TRUE(c.Bagaj->IsPlaying("arabaArkaKapan"));
    EXPECT_TRUE(c.kaput->IsPlaying("arabaKaputKapan"));
    c.DireksiyonSagButon();
    EXPECT_TRUE(c.DireksiyonAnim->IsPlaying("DireksiyonSag"));
    // Releasing the wheel plays the reversed clip of the side that was pressed. No time passes
    // between the calls, so a new clip has to replace one that is still playing.
    c.DireksiyonSagButonBirak();
    EXPECT_TRUE(c.DireksiyonAnim->IsPlaying("DireksiyonSagTers"));
    c.DireksiyonSolButon();
    EXPECT_TRUE(c.DireksiyonAnim->IsPlaying("DireksiyonSol"));
}

// Shares the gauge set-up. The angle rule behind the numbers is 227.8 minus 540.8 times the
// fraction of the range: a fraction of 0 gives 227.8, and a fraction of 1 gives -313.
class GarageGauges : public ::testing::Test {
protected:
    ~GarageGauges() override {
        // thisSpeedo is static and outlives a test's world. The fixture is destroyed after the
        // test body, when the scene with its needles is already gone, so clearing here keeps the
        // next test from starting with a needle of an ended world.
        Gosterge::thisSpeedo = nullptr;
        Gosterge2::thisSpeedo = nullptr;
    }
    struct Rig {
        GameObject* needle1 = nullptr;
        GameObject* needle2 = nullptr;
        Rigidbody* car = nullptr;
        GostergeObje* gauges = nullptr;
    };
    static Rig Make(GarageTestScene& s) {
        Rig r;
        s.world.Build([&] {
            r.needle1 = s.Object("Needle1");
            r.needle1->AddComponent<Gosterge>();
            r.needle2 = s.Object("Needle2");
            r.needle2->AddComponent<Gosterge2>();
            GameObject* car = s.Object("Car");
            r.car = car->AddComponent<Rigidbody>();
            // Without this the car would start to fall and the fall would add to its speed, which
            // shifts the expected angles.
            r.car->useGravity = false;
            r.gauges = car->AddComponent<GostergeObje>();
        });
        return r;
    }
    static void ExpectAngle(GameObject* needle, float x) {
        Quaternion expected = Quaternion::Euler({x, 270, 270});
        // A quaternion and its negative are the same rotation, hence std::abs. The limit of 0.9999
        // allows about 1.6 degrees of difference. Angles a full turn apart compare as equal, which
        // matters when choosing new values because the sweep of 540.8 degrees is longer than one
        // turn.
        EXPECT_GT(std::abs(Quaternion::Dot(needle->transform()->rotation(), expected)), 0.9999f)
            << "needle at " << needle->transform()->eulerAngles() << ", expected x " << x;
    }
};

TEST_F(GarageGauges, SpeedOfOneHundredPutsBothNeedles) {
    GarageTestScene s("OyunYedek");
    Rig r = Make(s);
    // The components 60 and 80 give a length of 100, so the test also shows that speed is the
    // length of the velocity and not one of its axes.
    r.car->velocity = {60, 0, 80};
    s.world.Step();
    // Half the range: 100 of 200 gives 227.8 - 540.8 / 2 = -42.6.
    ExpectAngle(r.needle1, -42.6f);
    // On the second gauge the same speed is a sixth of the sweep, which gives about 137.7.
    ExpectAngle(r.needle2, 227.8f - 540.8f / 6);
    EXPECT_EQ(r.gauges->sceneName, "OyunYedek");
}

TEST_F(GarageGauges, SpeedIsClampedAndAnEmptyRangeShowsTheLowestAngle) {
    GarageTestScene s("OyunYedek");
    Rig r = Make(s);
    s.world.Step();
    // These calls go straight to the static method and are checked before another Step, because
    // GostergeObje would then write the car's own speed over them. 900 is cut to 200, the full
    // sweep, and -5 is raised to 0.
    Gosterge::ShowSpeed(900, 0, 200);
    ExpectAngle(r.needle1, -313);
    Gosterge::ShowSpeed(-5, 0, 200);
    ExpectAngle(r.needle1, 227.8f);
    // Lowest and highest are equal here, so a fraction computed as (speed - lowest) / (highest -
    // lowest) would divide by zero. The gauge has to answer with its lowest angle.
    Gosterge2::ShowSpeed(50, 50, 50);
    ExpectAngle(r.needle2, 227.8f);
}

// The scene's name decides whether the gauges work. The rotation is taken before the first update,
// so even a single write to the needle while the component is switching itself off would be
// noticed.
TEST_F(GarageGauges, InTheGarageTheNeedlesStay) {
    GarageTestScene s("Garage");
    Rig r = Make(s);
    Quaternion before = r.needle1->transform()->rotation();
    r.car->velocity = {0, 0, 100};
    s.world.Advance(0.5f);
    EXPECT_FALSE(r.gauges->enabled());
    EXPECT_EQ(r.needle1->transform()->rotation(), before);
}

TEST_F(GarageGauges, DestroyedNeedleIsSkippedWithOneWarning) {
    GarageTestScene s("OyunYedek");
    Rig r = Make(s);
    s.world.Step();
    s.world.Destroy(r.needle1);
    s.world.Advance(0.2f);
    // Advance may run many updates in 0.2 seconds, yet the missing needle is reported once and
    // does not fill the log.
    EXPECT_EQ(s.log.Count("Gosterge: no needle has registered; no speed is shown."), 1);
    r.car->velocity = {0, 0, 100};
    s.world.Step();
    ExpectAngle(r.needle2, 227.8f - 540.8f / 6);  // the other gauge keeps working
}

// The lever is stopped right after it starts, with no time in between, so the stop must come from
// ElFreniCekNO and not from the clip reaching its end.
TEST(GarageHandbrake, LeverPlaysWhilePulled) {
    GarageTestScene s("OyunYedek");
    Handbrake* brake = nullptr;
    s.world.Build([&] {
        brake = s.Object("Handbrake")->AddComponent<Handbrake>();
        Animation* a = s.Object("Lever")->AddComponent<Animation>();
        a->playAutomatically = false;
        a->AddClip("ElFreni", 0.5f, true);
        brake->ElFreni = a;
    });
    brake->ElFreniCek();
    EXPECT_TRUE(brake->ElFreni->isPlaying());
    brake->ElFreniCekNO();
    EXPECT_FALSE(brake->ElFreni->isPlaying());
}

// The knob moves along its track in local x and has local y held at 0. Its limits are applied in
// the update, both while it is held and after it is released.
TEST(GarageDrag, KnobReleasedPastItsLimitComesBackAndStaysOnTheTrack) {
    GarageTestScene s("OyunYedek");
    DragNew* knob = nullptr;
    s.world.Build([&] {
        GameObject* track = s.Object("Track");
        track->transform()->SetPosition({500, 300, 0});
        GameObject* k = s.world.CreateGameObject("Knob", track->transform());
        knob = k->AddComponent<DragNew>();
    });
    PointerEventData press;
    knob->OnPointerDown(press);
    // The track stands at x 500, so the pointer asks for 1400 - 500 = 900 and the knob stops at
    // 600. The pointer's height of 420 has no effect.
    Input::SetMousePosition({1400, 420, 0});
    s.world.Step();
    EXPECT_EQ(knob->transform()->localPosition(), Vector3(600, 0, 0)) << "held past the end: at the end";
    // 300 - 500 = -200, which the knob takes over unchanged.
    Input::SetMousePosition({300, 420, 0});
    s.world.Step();
    EXPECT_EQ(knob->transform()->localPosition(), Vector3(-200, 0, 0));
    knob->OnPointerUp(press);
    // The pointer still stands at local -200. The knob coming back to 600 shows two things: a
    // released knob no longer follows the pointer, and the limit still corrects it.
    knob->transform()->SetLocalPosition({750, 40, 0});
    s.world.Step();
    EXPECT_EQ(knob->transform()->localPosition(), Vector3(600, 0, 0));
    // The mouse position is global and would otherwise carry over into later tests.
    Input::Reset();
}

// Both bounds apply to local x, whatever the names suggest: limitx is the lower one and limity the
// upper one. The y of 12 has to pass through untouched in both directions.
TEST(GarageDrag, LimitKeepsLocalXBetweenItsBounds) {
    GarageTestScene s("OyunYedek");
    DragLimit* limit = nullptr;
    s.world.Build([&] {
        limit = s.Object("Slider")->AddComponent<DragLimit>();
        limit->limitx = -100;
        limit->limity = 250;
    });
    limit->transform()->SetLocalPosition({400, 12, 0});
    s.world.Step();
    EXPECT_EQ(limit->transform()->localPosition(), Vector3(250, 12, 0));
    limit->transform()->SetLocalPosition({-400, 12, 0});
    s.world.Step();
    EXPECT_EQ(limit->transform()->localPosition(), Vector3(-100, 12, 0));
}

// Puts a panel into an area of 1000 by 800 under a canvas. The size of the panel is the parameter,
// because the drag tests differ in whether it fits.
struct DragRig {
    explicit DragRig(GarageTestScene& s, Vector2 panelSize) {
        s.world.Build([&] {
            GameObject* canvasObject = s.Object("Canvas");
            canvasObject->AddComponent<Canvas>();
            canvasObject->AddComponent<RectTransform>();
            GameObject* areaObject = s.world.CreateGameObject("Area", canvasObject->transform());
            area = areaObject->AddComponent<RectTransform>();
            area->sizeDelta = {1000, 800};
            // With anchors and pivots in the lower left corner, a local position is simply the
            // distance of the panel's lower left corner from the area's. Other anchors would
            // change the numbers expected below.
            area->anchorMin = area->anchorMax = area->pivot = {0, 0};
            area->SetAnchoredPosition({0, 0});
            GameObject* panelObject = s.world.CreateGameObject("Panel", areaObject->transform());
            panel = panelObject->AddComponent<RectTransform>();
            panel->sizeDelta = panelSize;
            panel->anchorMin = panel->anchorMax = panel->pivot = {0, 0};
            panel->SetAnchoredPosition({100, 100});
            drag = panelObject->AddComponent<DragUI>();
            drag->dragArea = area;
        });
    }
    RectTransform* area = nullptr;
    RectTransform* panel = nullptr;
    DragUI* drag = nullptr;
};

TEST(GarageDrag, PanelFollowsThePointerInsideItsArea) {
    GarageTestScene s("OyunYedek");
    DragRig rig(s, {200, 100});
    PointerEventData data;
    data.position = {150, 150};
    rig.drag->OnBeginDrag(data);
    data.position = {450, 250};
    rig.drag->OnDrag(data);
    // The pointer took hold at (150, 150), which is (50, 50) into the panel, and that grip is
    // kept: (450, 250) minus (50, 50) gives (400, 200).
    EXPECT_EQ(rig.panel->transform()->localPosition(), Vector3(400, 200, 0));
    // Far outside on both axes. In x the panel can go up to 1000 - 200 = 800, in y down to 0.
    data.position = {5000, -900};
    rig.drag->OnDrag(data);
    EXPECT_EQ(rig.panel->transform()->localPosition(), Vector3(800, 0, 0)) << "kept inside the area";
}

// For a panel of 1500 by 1200 the upper limits are 1000 - 1500 = -500 and 800 - 1200 = -400, below
// the lower limit of 0. The lower limit has to win, so the panel rests at (0, 0) for pointers on
// either side and for one that has not moved.
TEST(GarageDrag, PanelLargerThanItsAreaKeepsToTheLowerEdgeWherever) {
    GarageTestScene s("OyunYedek");
    DragRig rig(s, {1500, 1200});
    PointerEventData data;
    data.position = {150, 150};
    rig.drag->OnBeginDrag(data);
    for (Vector2 to : {Vector2{-3000, -3000}, Vector2{150, 150}, Vector2{3000, 3000}}) {
        data.position = to;
        rig.drag->OnDrag(data);
        EXPECT_EQ(rig.panel->transform()->localPosition(), Vector3(0, 0, 0)) << to.x;
    }
}

// Builds the driver choice with four characters and four dots. sceneChoice is the value saved in
// the scene, which counts only while no choice is stored. Characters start active, so the
// component itself has to hide three of them.
struct CharacterRig {
    explicit CharacterRig(GarageTestScene& s, int sceneChoice) {
        s.world.Build([&] {
            select = s.Object("CharacterSelect")->AddComponent<CharacterSelect>();
            select->sayi = sceneChoice;
            select->karakter = s.Objects<4>("karakter", true);
            for (size_t i = 0; i < 4; ++i) select->gosterge[i] = s.Object("dot" + std::to_string(i))->AddComponent<Image>();
        });
        s.world.Step();
    }
    CharacterSelect* select = nullptr;
};

TEST(GarageCharacter, StartsFromTheStoredChoiceAndStopsAtTheEnds) {
    GarageTestScene s;
    // This goes between the scene and the rig: the scene's constructor installs the store, and the
    // rig's Step makes the component read it.
    PlayerPrefs::SetInt("CharacterSelect", 2);
    CharacterRig rig(s, 0);
    CharacterSelect& c = *rig.select;
    EXPECT_EQ(c.sayi, 2) << "a visit to the garage keeps the stored choice";
    EXPECT_EQ(GarageTestScene::Int("CharacterSelect"), 2);
    EXPECT_TRUE(c.karakter[2]->activeSelf());
    EXPECT_EQ(GarageTestScene::CountShown(c.karakter), 1);
    EXPECT_EQ(c.gosterge[2]->color, Color(241.0f / 255, 1, 0, 1));
    EXPECT_EQ(c.gosterge[0]->color, Color(223.0f / 255, 223.0f / 255, 223.0f / 255, 84.0f / 255));
    // From 2 the first step reaches 3 and the second has no effect. The five steps to the left
    // then go from 3 to 0 and stop there, so the choice does not wrap in either direction.
    c.GoRight();
    c.GoRight();
    EXPECT_EQ(c.sayi, 3);
    EXPECT_EQ(GarageTestScene::Int("CharacterSelect"), 3);
    EXPECT_TRUE(c.karakter[3]->activeSelf());
    for (int i = 0; i < 5; ++i) c.GoLeft();
    EXPECT_EQ(c.sayi, 0);
    EXPECT_EQ(GarageTestScene::CountShown(c.karakter), 1);
    EXPECT_EQ(c.gosterge[3]->color, Color(223.0f / 255, 223.0f / 255, 223.0f / 255, 84.0f / 255));
}

TEST(GarageCharacter, NothingStoredTakesTheScenesChoiceClamped) {
    GarageTestScene s;
    CharacterRig rig(s, 9);
    EXPECT_EQ(rig.select->sayi, 3);
    // Reading after Reopen checks that the clamped choice, 9 cut to 3, was saved and not just set.
    s.store.Reopen();
    EXPECT_EQ(GarageTestScene::Int("CharacterSelect"), 3);
}

// CharacterSelect stores an index from 0 to 3, and this component turns it into a character and an
// avatar, so index 3 selects "avatar4". Index 4 lies just past the end: no character and no
// avatar, but the driver object itself stays active.
TEST(GarageCharacter, PlaySceneShowsTheStoredDriverWithItsAvatar) {
    for (int stored : {0, 3, 4}) {
        GarageTestScene s("OyunYedek");
        PlayerPrefs::SetInt("CharacterSelect", stored);
        CharacterSelect2* driver = nullptr;
        s.world.Build([&] {
            driver = s.Object("Driver")->AddComponent<CharacterSelect2>();
            driver->karakter = s.Objects<4>("karakter", false);
            driver->characterAnim = s.Object("Body")->AddComponent<Animator>();
            driver->Avatar = {"avatar1", "avatar2", "avatar3", "avatar4"};
        });
        s.world.Step();
        bool valid = stored < 4;
        EXPECT_EQ(GarageTestScene::CountShown(driver->karakter), valid ? 1 : 0) << stored;
        EXPECT_EQ(driver->characterAnim->avatar, valid ? "avatar" + std::to_string(stored + 1) : "") << stored;
        EXPECT_TRUE(driver->gameObject()->activeSelf()) << stored;
    }
}

// Both zone components share one trigger box but react to different tags: ArabayaBin to "Oyuncu"
// and Park1 to "Player". One walker plays both parts by changing its tag.
TEST(GarageZones, GetInButtonShowsWhileTheOyuncuStandsByTheCar) {
    GarageTestScene s("OyunYedek");
    ArabayaBin* zone = nullptr;
    Park1* park = nullptr;
    GameObject* walker = nullptr;
    s.world.Build([&] {
        GameObject* z = s.Object("CarZone");
        BoxCollider* box = z->AddComponent<BoxCollider>();
        box->isTrigger = true;
        box->size = {4, 4, 4};
        zone = z->AddComponent<ArabayaBin>();
        zone->ArabaBinButton = s.Object("ArabaBinButton", false);
        park = z->AddComponent<Park1>();
        walker = s.Object("Walker");
        walker->tag = "Oyuncu";
        walker->transform()->SetPosition({20, 0, 0});
        walker->AddComponent<BoxCollider>();
        Rigidbody* body = walker->AddComponent<Rigidbody>();
        // A kinematic body does not fall, so the walker is exactly where the test puts it: 20
        // units away is well outside the box of 4, and the origin is its middle.
        body->isKinematic = true;
    });
    s.world.Advance(0.1f);
    EXPECT_FALSE(zone->ArabaBinButton->activeSelf());
    walker->transform()->SetPosition({0, 0, 0});
    s.world.Advance(0.1f);
    EXPECT_TRUE(zone->ArabaBinButton->activeSelf());
    EXPECT_FALSE(park->ok) << "the parking zone waits for a \"Player\"";
    // The tag changes while the walker is already inside. Park1 must therefore check the tag as
    // long as the overlap lasts, and not just on entry.
    walker->tag = "Player";
    s.world.Advance(0.1f);
    EXPECT_TRUE(park->ok);
    walker->transform()->SetPosition({20, 0, 0});
    s.world.Advance(0.1f);
    EXPECT_FALSE(park->ok);
    // The last exit was made as "Player", so the walker goes in and out once more as "Oyuncu"
    // before the button is checked. Entry and exit then carry the tag that ArabayaBin looks for.
    walker->tag = "Oyuncu";
    walker->transform()->SetPosition({0, 0, 0});
    s.world.Advance(0.1f);
    walker->transform()->SetPosition({20, 0, 0});
    s.world.Advance(0.1f);
    EXPECT_FALSE(zone->ArabaBinButton->activeSelf());
}

// The copier's direction is easy to mix up: go receives the rotation and go2 supplies it.
TEST(GarageHelpers, OrbiterCirclesItsTargetAndTheCopierCopiesRotation) {
    GarageTestScene s;
    GarageTarget* orbiter = nullptr;
    test* copier = nullptr;
    s.world.Build([&] {
        GameObject* centre = s.Object("Centre");
        orbiter = s.Object("Orbiter")->AddComponent<GarageTarget>();
        orbiter->transform()->SetPosition({0, 0, -5});
        orbiter->target = centre->transform();
        copier = s.Object("Copier")->AddComponent<test>();
        copier->go = s.Object("Follower");
        copier->go2 = s.Object("Leader");
        copier->go2->transform()->SetEulerAngles({10, 20, 30});
    });
    s.world.Advance(1);
    Vector3 p = orbiter->transform()->position();
    // The height is left out, so this is the distance in the ground plane. The tolerance of 0.5
    // leaves room for a path made of discrete steps around the start distance of 5.
    EXPECT_NEAR(Vector3(p.x, 0, p.z).magnitude(), 5, 0.5f) << "stays near its distance";
    EXPECT_GT(p.x, 1.5f) << "moved to the right of its start";
    Vector3 toCentre = (Vector3::zero() - p).normalized();
    // Both vectors have length 1, so a product above 0.99 means that the orbiter faces the centre
    // to within about 8 degrees.
    EXPECT_GT(Vector3::Dot(orbiter->transform()->forward(), toCentre), 0.99f);
    EXPECT_GT(std::abs(Quaternion::Dot(copier->go->transform()->rotation(), copier->go2->transform()->rotation())), 0.9999f);
}

}  // namespace
