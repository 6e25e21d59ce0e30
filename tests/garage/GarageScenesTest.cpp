/*
 * Loads the real garage and driving scenes and checks them from the outside, finding objects by
 * name. Preferences carry the choice of course into the driving scene and the result back to the
 * garage, so each test sets them before loading. The fixture supplies a memory store and a log
 * capture, and clears the static state that scenes leave behind. The last test loads no scene and
 * reads the data command's output.
 */
#include "GarageTestScene.h"

#include "app/commands/DataCommand.h"
#include "garage/CheckpointLevels.h"
#include "garage/DravoColor.h"
#include "garage/Gosterge.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Screen.h"
#include "platform/store/Files.h"
#include "platform/ui/RectTransform.h"
#include "scenes/garage/GarageScenes.h"
#include "store/TempFolder.h"

#include "platform/ui/Button.h"
#include <sstream>

namespace {

// Returns the first match, hidden objects included, or null when there is none. Most callers use
// the result unchecked, so a renamed object would crash the test rather than fail it.
GameObject* Named(const World& world, std::string_view name) {
    for (GameObject* o : world.objects())
        if (o->name == name) return o;
    return nullptr;
}

class GarageScenesTest : public ::testing::Test {
protected:
    GarageScenesTest() {
        Screen::SetResolution(1080, 1920);
        PlayerPrefs::SetStore(&store);
    }
    // Each test's world is a local and is gone by now, so the static gauge pointers are cleared
    // before the next test can meet them. Held keys are released for the same reason.
    ~GarageScenesTest() override {
        PlayerPrefs::SetStore(nullptr);
        Gosterge::thisSpeedo = nullptr;
        Gosterge2::thisSpeedo = nullptr;
        Input::Reset();
    }
    void Load(World& world, std::string_view scene) {
        GarageScenes::Register(world);
        world.LoadScene(scene);
        world.Step();
    }
    MemoryPreferenceStore store;
    LogCapture log;
};

TEST_F(GarageScenesTest, GarageBuildsWithEveryReferenceInPlace) {
    World world;
    Load(world, "Garage");
    // A reference that the scene's code reports as absent shows up as a line above Info level, and
    // its message is printed with the failure.
    for (const auto& line : log.lines()) EXPECT_EQ(line.level, LogLevel::Info) << line.message;
    auto* colors = world.FindObjectOfType<DravoColor>();
    ASSERT_TRUE(colors);
    EXPECT_TRUE(colors->camera && colors->git && colors->burayaBak && colors->DoYouWant && colors->WindowMenu);
    EXPECT_EQ(world.FindObjectsOfType<CheckpointLevels>(true).size(), 2u);
    EXPECT_TRUE(Named(world, "RatePanel")) << "the prompts are in the garage";
    EXPECT_FALSE(Named(world, "RatePanel")->activeSelf()) << "not on the first start";
}

TEST_F(GarageScenesTest, PlaySceneSwitchesOnTheChosenCourseAndTheCarDrives) {
    PlayerPrefs::SetInt("CheckpointPlayNew", 2);
    PlayerPrefs::SetInt("LevelPlayNew", 5);
    World world;
    Load(world, "OyunYedek");
    EXPECT_TRUE(Named(world, "CheckpointLevel2Game")->activeSelf());
    EXPECT_FALSE(Named(world, "CheckpointLevel3Game")->activeSelf());
    EXPECT_TRUE(Named(world, "ParkingLevel5Game")->activeSelf());
    GameObject* car = Named(world, "Car");
    float start = car->transform()->position().z;
    Input::SetKey(KeyCode::UpArrow, true);
    world.Advance(2);
    Input::SetKey(KeyCode::UpArrow, false);
    EXPECT_GT(car->transform()->position().z, start + 5) << "the car drives forward";
    Quaternion lowest = Quaternion::Euler({227.8f, 270, 270});
    // A quaternion and its negative are the same rotation, hence the absolute value. Below 0.9999
    // the needle has turned by more than about 1.6 degrees.
    EXPECT_LT(std::abs(Quaternion::Dot(Named(world, "Needle1")->transform()->rotation(), lowest)), 0.9999f)
        << "the speedometer moved off its lowest angle";
}

TEST_F(GarageScenesTest, ReachingTheFinishRecordsTheLevelAndUnlocksTheNextInTheGarage) {
    PlayerPrefs::SetInt("CheckpointPlayNew", 2);
    World world;
    Load(world, "OyunYedek");
    GameObject* finish = nullptr;
    // The search stays among the chosen course's own children, so that a Finish belonging to
    // another course cannot be picked.
    for (Transform* child : Named(world, "CheckpointLevel2Game")->transform()->children())
        if (child->gameObject()->name == "Finish") finish = child->gameObject();
    ASSERT_TRUE(finish);
    GameObject* car = Named(world, "Car");
    // The car starts 2 units short of the finish at 10 units a second, so it arrives in about 0.2
    // seconds. The rest of the 2 seconds leaves time for the return to the garage.
    car->transform()->SetPosition(finish->transform()->position() - Vector3(0, 0.5f, 2));
    car->GetComponent<Rigidbody>()->velocity = {0, 0, 10};
    world.Advance(2);
    EXPECT_EQ(PlayerPrefs::GetInt("CheckpointN2"), 1);
    EXPECT_EQ(world.activeScene().name, "Garage");
    Named(world, "TabLevels")->GetComponent<Button>()->Click();  // the lists wake when their screen opens
    world.Step();
    GameObject* lock = Named(world, "CheckpointLevelsLevel3");
    ASSERT_TRUE(lock);
    EXPECT_FALSE(lock->activeSelf()) << "level 3 is open now";
    EXPECT_TRUE(Named(world, "CheckpointLevelsLevel4")->activeSelf());
}

TEST_F(GarageScenesTest, DataCommandMarksTheGaragesKeys) {
    PlayerPrefs::SetInt("coin", 2500);
    // This key is the counterexample: it must be listed without the garage mark.
    PlayerPrefs::SetInt("TutorialEnd", 1);
    PlayerPrefs::Save();
    std::ostringstream text, json;
    RunDataCommand(text, false);
    RunDataCommand(json, true);
    EXPECT_NE(text.str().find("plain int, car garage"), std::string::npos) << text.str();
    EXPECT_EQ(text.str().find("TutorialEnd                1              plain int, car garage"), std::string::npos);
    EXPECT_NE(json.str().find("\"game\": \"garage\""), std::string::npos) << json.str();
}

}  // namespace
