/*
 * Builds small garage scenes in code and checks the camber sliders, the camera's movements and the
 * garage's preference keys. A camber test stores its preferences before the scene is built,
 * because the components pick them up as they wake, then moves a slider and reads back the wheel's
 * local z angle and the stored value. The camera tests share a rig and step the world until
 * positions converge. The last tests hold the garage's keys against those of the zombie game,
 * which uses the same store and erases its own keys on a fresh start.
 */
#include "GarageTestScene.h"

#include "garage/DravoColor.h"
#include "garage/GarageKeys.h"
#include "garage/RotateWithSlider.h"
#include "garage/WheelsSec.h"
#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/ui/Slider.h"

namespace {

TEST(GarageCamber, SliderTurnsTheTaggedWheelAndKeepsTheValue) {
    GarageTestScene s;
    PlayerPrefs::SetFloat("CamberNew2", 4);
    GameObject* wheel = nullptr;
    RotateWithSlider* camber = nullptr;
    s.world.Build([&] {
        wheel = s.Object("BackRightWheel");
        wheel->tag = "WheelBR";
        Slider* slider = s.Object("CamberSlider")->AddComponent<Slider>();
        slider->minValue = -10;
        slider->maxValue = 10;
        camber = s.Object("Camber")->AddComponent<RotateWithSlider>();
        // With sayi at 1 the component works on the wheel tagged WheelBR and the key CamberNew2;
        // at 0 it takes WheelFL and CamberNew.
        camber->sayi = 1;
        camber->slider = slider;
    });
    // Awake set the slider to the stored camber, which turned the wheel once.
    EXPECT_EQ(camber->slider->value(), 4);
    // The wheel turns by the negated camber and the angle is read back in 0 to 360, so a camber of
    // 4 gives -4, read as 356, and a camber of -2 gives 2.
    EXPECT_NEAR(wheel->transform()->localEulerAngles().z, 356, 1e-3);
    camber->slider->SetValue(-2);
    EXPECT_NEAR(wheel->transform()->localEulerAngles().z, 2, 1e-3);
    EXPECT_EQ(camber->previousValue, -2);
    // No Save is called here, so the -2 can only survive the reopening if the slider's change
    // wrote it out itself.
    s.store.Reopen();
    EXPECT_EQ(PlayerPrefs::GetFloat("CamberNew2"), -2) << "flushed at every change";
    EXPECT_EQ(camber->Wheel.get(), wheel);
}

TEST(GarageCamber, MissingWheelIsSkippedWithAWarningAndTheValueStillKept) {
    GarageTestScene s;
    RotateWithSlider* camber = nullptr;
    s.world.Build([&] {
        Slider* slider = s.Object("CamberSlider")->AddComponent<Slider>();
        slider->maxValue = 10;
        camber = s.Object("Camber")->AddComponent<RotateWithSlider>();
        camber->slider = slider;
    });
    // Nothing in this scene carries a wheel tag, so the change finds no wheel to turn. The sayi
    // field is left at its default, which is why the warning names WheelFL and the value lands in
    // CamberNew.
    camber->slider->SetValue(3);
    EXPECT_TRUE(s.log.Contains("Camber: no wheel tagged WheelFL is in the scene; the camber is stored only."));
    EXPECT_EQ(PlayerPrefs::GetFloat("CamberNew"), 3);
}

// A wheel set with its two tagged hubs, as the garage car has them.
GameObject* WheelSet(GarageTestScene& s, const std::string& name, bool shown) {
    GameObject* set = s.Object(name);
    // The order matters: Angle picks a hub by child index, so 0 is WheelFL and 1 is WheelBR. Every
    // set repeats the same two tags, which leaves the shown set as the one a tag has to lead to.
    for (const char* tag : {"WheelFL", "WheelBR"}) s.world.CreateGameObject(tag, set->transform())->tag = tag;
    set->SetActive(shown);
    return set;
}

// Folds the 0 to 360 reading into a signed angle so that tests can compare small turns either way:
// 354 becomes -6, while 3 stays 3. The wheel index must be that of an existing child.
float Angle(GameObject* set, int wheel) {
    float z = set->transform()->children()[static_cast<size_t>(wheel)]->localEulerAngles().z;
    return z > 180 ? z - 360 : z;
}

// The stored camber stands on the wheels from the garage's start, though the camber menu is
// not open, and on whichever set is shown: an earlier set's turn never carries over.
TEST(GarageCamber, StoredCamberIsAnAbsoluteAngleOnWhicheverSetIsShown) {
    GarageTestScene s;
    PlayerPrefs::SetFloat("CamberNew", 6);
    PlayerPrefs::SetFloat("CamberNew2", -3);
    PlayerPrefs::SetInt("WheelN1", 1);
    PlayerPrefs::SetInt("WheelN2", 1);
    WheelsSec* wheels = nullptr;
    GameObject* menu = nullptr;
    RotateWithSlider* front = nullptr;
    s.world.Build([&] {
        wheels = s.Object("Car")->AddComponent<WheelsSec>();
        wheels->wheelsDef = WheelSet(s, "wheelsDef", true);
        // Slots count from 0 but Wheel counts from 1, so Wheel(1) shows items[0] and Wheel(2)
        // shows items[1].
        wheels->items[0] = WheelSet(s, "wheels1", false);
        wheels->items[1] = WheelSet(s, "wheels2", false);
        // The menu starts inactive, so the RotateWithSlider components on it have not woken when
        // the first angles are checked. Those angles have to come from WheelsSec, which is handed
        // both sliders directly.
        menu = s.Object("CamberMenu", false);
        for (int sayi = 0; sayi < 2; ++sayi) {
            Slider* slider = s.world.CreateGameObject("Slider", menu->transform())->AddComponent<Slider>();
            slider->minValue = -15;
            slider->maxValue = 15;
            (sayi == 0 ? wheels->slider1 : wheels->slider2) = slider;
            RotateWithSlider* rotate = menu->AddComponent<RotateWithSlider>();
            rotate->sayi = sayi;
            rotate->slider = slider;
            if (sayi == 0) front = rotate;
        }
    });
    s.world.Step();
    // The stored 6 appears as -6 on the front hub, and the stored -3 as 3 on the back one.
    EXPECT_NEAR(Angle(wheels->wheelsDef.get(), 0), -6, 1e-3) << "shown at the start, the menu never opened";
    EXPECT_NEAR(Angle(wheels->wheelsDef.get(), 1), 3, 1e-3);
    EXPECT_EQ(wheels->slider1->value(), 6);

    wheels->Wheel(1);  // choosing a set puts the camber back to 0
    EXPECT_NEAR(Angle(wheels->items[0].get(), 0), 0, 1e-3);
    // Opening the menu wakes the RotateWithSlider components, so that from here a slider move
    // reaches the hub of the shown set.
    menu->SetActive(true);
    front->slider->SetValue(10);
    EXPECT_NEAR(Angle(wheels->items[0].get(), 0), -10, 1e-3);

    wheels->Wheel(2);
    EXPECT_EQ(PlayerPrefs::GetFloat("CamberNew"), 0);
    EXPECT_EQ(front->slider->value(), 0);
    EXPECT_NEAR(Angle(wheels->items[1].get(), 0), 0, 1e-3) << "the new set does not take the old set's turn";
    // This set was left at -10 when set 2 was chosen, so a reading of 0 shows that its hubs are
    // reset on being shown again.
    wheels->Wheel(1);
    EXPECT_NEAR(Angle(wheels->items[0].get(), 0), 0, 1e-3) << "nor does a set shown again keep its old angle";
    // Two moves in a row tell an absolute angle from an added one: turning by -4 and then by 7
    // would end at 3, while setting the angle for -7 gives 7.
    front->slider->SetValue(4);
    front->slider->SetValue(-7);
    EXPECT_NEAR(Angle(wheels->items[0].get(), 0), 7, 1e-3);
}

// The world owns everything built here and the rig keeps only a plain pointer, so the scene must
// be declared before the rig and outlive it.
struct CameraRig {
    explicit CameraRig(GarageTestScene& s) {
        s.world.Build([&] {
            GameObject* garage = s.Object("GarageRoot");
            auto child = [&](const char* name, Vector3 at) {
                GameObject* o = s.world.CreateGameObject(name, garage->transform());
                o->transform()->SetLocalPosition(at);
                return o->transform();
            };
            colors = s.Object("DravoColor")->AddComponent<DravoColor>();
            // The camera starts halfway between the two targets, with the same height and depth,
            // so drifting changes x alone.
            colors->camera = child("Camera", {4, 1.8f, 6});
            colors->targetNew = child("targetNew", {3, 1.8f, 6});
            colors->targetNew2 = child("targetNew2", {5, 1.8f, 6});
            colors->git = child("git", {});
            colors->burayaBak = child("burayaBak", {});
            colors->burayaBakDef = child("burayaBakDef", {});
            GameObject* panels = s.Object("Panels");
            for (auto* anim : {&colors->spoilerAnim, &colors->windowAnim, &colors->colorAnim, &colors->wheelAnim}) {
                Animation* a = s.world.CreateGameObject("Panel", panels->transform())->AddComponent<Animation>();
                // With automatic play off, a panel found playing later must have been started by a
                // menu move.
                a->playAutomatically = false;
                a->AddClip("slide", 0.5f);
                *anim = a;
            }
            colors->carAnimator = s.Object("Car")->AddComponent<Animator>();
            colors->click2 = s.Sound("click2");
        });
        // This frame may already move the camera, so tests read its starting position instead of
        // assuming x is 4.
        s.world.Step();
    }
    DravoColor* colors = nullptr;
};

TEST(GarageCamera, IdleCameraDriftsBetweenItsTwoTargets) {
    GarageTestScene s;
    CameraRig rig(s);
    DravoColor& c = *rig.colors;
    float start = c.camera->localPosition().x;
    s.world.Step();
    EXPECT_LT(c.camera->localPosition().x, start) << "heads for targetNew first";
    EXPECT_NEAR(c.camera->localPosition().x, start - (start - 3) * 0.006f, 1e-5) << "0.006 of the way per frame";
    // From x = 4, covering 0.006 of the remaining way per frame passes 3.8 after about 38 frames.
    // The cap of 2000 is there to end the loop if ok never changes.
    for (int i = 0; i < 2000 && !c.ok; ++i) s.world.Step();
    EXPECT_TRUE(c.ok);
    EXPECT_LT(c.camera->localPosition().x, 3.8f);
    for (int i = 0; i < 2000 && c.ok; ++i) s.world.Step();
    EXPECT_FALSE(c.ok);
    EXPECT_GT(c.camera->localPosition().x, 4.2f);
}

TEST(GarageCamera, MenuMovesFrameTheirPart) {
    GarageTestScene s;
    CameraRig rig(s);
    DravoColor& c = *rig.colors;
    c.AnimColors();
    EXPECT_TRUE(c.genelOk);
    EXPECT_TRUE(c.hareket);
    EXPECT_TRUE(c.targetHareket);
    EXPECT_EQ(c.git->localPosition(), Vector3(4.63f, 1.83f, 5.138f));
    EXPECT_EQ(c.burayaBakDef->localPosition(), Vector3(-0.46f, -0.9f, 1.45f));
    EXPECT_TRUE(c.colorAnim->isPlaying());
    EXPECT_FALSE(c.carAnimator->enabled());
    s.world.Advance(3);
    EXPECT_LT(Vector3::Distance(c.camera->position(), c.git->position()), 0.01f);
    EXPECT_LT(Vector3::Distance(c.burayaBak->position(), c.burayaBakDef->position()), 0.01f);
    Vector3 toTarget = c.burayaBak->position() - c.camera->position();
    // For unit vectors a dot product above 0.999 means the two directions lie within about 2.6
    // degrees.
    EXPECT_GT(Vector3::Dot(c.camera->forward(), toTarget.normalized()), 0.999f) << "looks at burayaBak";

    // AnimColors left the animator off, so it is switched on again first; otherwise the check
    // could not show that AnimStickers leaves it alone.
    c.carAnimator->SetEnabled(true);
    c.AnimStickers();
    EXPECT_TRUE(c.carAnimator->enabled()) << "stickers are framed with the car still animated";
    c.BackDon();
    EXPECT_FALSE(c.genelOk);
    EXPECT_TRUE(c.hareket) << "once set, never cleared";
    EXPECT_TRUE(c.spoilerAnim->isPlaying());
    c.GarageHareket();
    EXPECT_EQ(c.git->localPosition(), Vector3(4.947f, 1.321f, 6));
    EXPECT_TRUE(c.click2->isPlaying());
}

TEST(GarageKeysTest, EveryKeyTheGarageKeepsIsInTheList) {
    for (const char* key : {"coin", "Stickers", "StickerN13", "StickerLeftN1", "StickerRightN7", "Spoiler", "SpoilerN13",
                            "Wheels", "WheelN13", "CamberNew", "CamberNew2", "LightColors", "LightColorsN5",
                            "ArabaRenk", "ColorN13", "ArabaCam", "WindowN13", "tutorialTextKeyName",
                            "tutorialTextKeyName2", "tutorialTextKeyName3", "CheckpointN1", "CheckpointN20",
                            "LevelN20", "CheckpointPlayNew", "LevelPlayNew", "Day1", "Day4", "RateUss",
                            "RateUssOylandi", "RateUs", "Instagramm", "InstagrammOylandi", "AdsOwn", "CharacterSelect"})
        EXPECT_TRUE(GarageKeys::IsGarageKey(key)) << key;
    // These are near misses: numbers one past the end of a series, such as StickerN14 and Day5, a
    // different case, a trailing space and the empty string. The match must therefore be exact and
    // bounded, not by prefix.
    for (const char* key : {"", "Night", "StickerN14", "LightColorsN6", "CheckpointN21", "Day5", "Coin", "coin "})
        EXPECT_FALSE(GarageKeys::IsGarageKey(key)) << key;
}

}  // namespace

#include "economy/EncryptedPlayerPrefs.h"
#include "waves/TutorialManager.h"

namespace {

TEST(GarageKeysTest, NoGarageKeyIsOneTheZombieGameErases) {
    for (const std::string& key : GarageKeys::All()) EXPECT_FALSE(TutorialManager::IsZombieGameKey(key)) << key;
}

TEST(GarageKeysTest, GaragesCoinsAndPurchasesSurviveTheTutorialsFreshStart) {
    GarageTestScene s;
    PlayerPrefs::SetInt("coin", 9000);
    PlayerPrefs::SetInt("StickerN1", 1);
    PlayerPrefs::SetInt("Stickers", 1);
    PlayerPrefs::SetFloat("CamberNew", 2.5f);
    PlayerPrefs::SetString("tutorialTextKeyName", "34 NS 18");
    // This value is the control: its loss proves that the erasing ran, without which the surviving
    // garage values would prove nothing.
    EncryptedPlayerPrefs::SetInt(EncryptedPlayerPrefs::NIGHT_KEY, 3);
    PlayerPrefs::Save();
    s.world.Build([&] { s.Object("Tutorial")->AddComponent<TutorialManager>(); });
    // Reopening makes the checks read what was saved rather than what is still in memory.
    s.store.Reopen();
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt(EncryptedPlayerPrefs::NIGHT_KEY, 0), 0) << "the zombie game starts afresh";
    EXPECT_EQ(PlayerPrefs::GetInt("coin"), 9000);
    EXPECT_EQ(PlayerPrefs::GetInt("StickerN1"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("Stickers"), 1);
    EXPECT_EQ(PlayerPrefs::GetFloat("CamberNew"), 2.5f);
    EXPECT_EQ(PlayerPrefs::GetString("tutorialTextKeyName"), "34 NS 18");
}

}  // namespace
