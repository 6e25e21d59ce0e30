// A person with one kind of input only plays a fresh install through the tutorial to the fifth
// night: the input files in tests/front/playthrough/ are played headless through the window's
// own router, at 540x960 and 1/60 s a frame (as `play --input FILE --fixed-step` plays them).
// Each file is written against what the screen shows; a control that moved or a dead end on
// the way makes the run fall short of night 5 and the test says where it stood.
//
// NIGHTSIEGE_PLAYTHROUGH_TRACE=1 prints every event with what the player could reach then
// (names and window centres), which is how the files are written.
#include "app/AppFixture.h"

#include "app/report/RunObserver.h"
#include "app/front/InputRouter.h"
#include "app/front/InputScript.h"
#include "app/front/KeyBindings.h"
#include "economy/EncryptedPlayerPrefs.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/Joystick.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/render/Screen.h"
#include "platform/ui/Text.h"
#include "scenes/garage/GarageScenes.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>

namespace {

using Prefs = EncryptedPlayerPrefs;

// Taken from this source file's own path as compiled, so the input files are read from the source
// tree and need not be copied beside the test program.
const std::filesystem::path kFiles = std::filesystem::path(__FILE__).parent_path() / "playthrough";

bool Tracing() {
    // A variable set to an empty string counts as off, the same as one not set.
    const char* v = std::getenv("NIGHTSIEGE_PLAYTHROUGH_TRACE");
    return v && *v;
}

// Lists the controls a player could use now, as name(x,y), both for the trace and for the message
// of a failed run.
std::string Reachable(World& world) {
    std::ostringstream out;
    for (Selectable* s : world.FindObjectsOfType<Selectable>()) {
        // A control that cannot be reached but says why is listed too; the rest are left out.
        if (!KeyBindings::Reachable(world, *s) && !KeyBindings::SaysWhy(world, *s)) continue;
        Vector3 c[4];
        s->gameObject()->GetComponent<RectTransform>()->GetWorldCorners(c);
        // Corners 0 and 2 are opposite, so their mean is the centre. World y runs up and window y
        // down: at height 960, corners at 100 and 140 have their middle at 120 and print as 840.
        out << ' ' << s->gameObject()->name << '(' << static_cast<int>((c[0].x + c[2].x) * 0.5f) << ','
            << static_cast<int>(static_cast<float>(Screen::height()) - (c[0].y + c[2].y) * 0.5f) << ')';
    }
    for (Joystick* j : world.FindObjectsOfType<Joystick>()) {
        Vector3 c[4];
        j->gameObject()->GetComponent<RectTransform>()->GetWorldCorners(c);
        out << " stick:" << j->gameObject()->name << '(' << static_cast<int>((c[0].x + c[2].x) * 0.5f) << ','
            << static_cast<int>(static_cast<float>(Screen::height()) - (c[0].y + c[2].y) * 0.5f) << ')';
    }
    return out.str();
}

// The defaults are what a file that fails to load leaves behind: night 0 and no steps, which fail
// the tests' checks as well.
struct Outcome {
    int night = 0;
    int deaths = 0;
    std::vector<int> steps;
    std::string where;  // what the screen offered when the file ran out
    bool forecastInTheTutorial = false;  // the forecast, which no hand teaches, was on screen
};

class PlayThroughTest : public AppTest {
protected:
    // Plays one file from a fresh install to its end, a frame at a time, and gathers what the
    // observer reports on the way. The saved night and the controls on offer are read after the
    // last frame.
    Outcome Play(const std::string& file) {
        StartFresh();
        std::string error;
        std::optional<InputScript> script = InputScript::Load(kFiles / file, error);
        EXPECT_TRUE(script) << error;
        Outcome o;
        if (!script) return o;
        // Set before the session is made, since the files' window positions are meant for this
        // size.
        Screen::SetResolution(540, 960);
        GameSession session;
        World& world = session.world();
        InputRouter router(world);
        RunObserver observer(world);
        std::vector<InputEvent> events;
        // The second condition bounds the run in game time: it ends one second after the file's
        // last event even if the script does not call itself finished.
        while (!script->finished() && session.gameSeconds() < script->lastTime() + 1) {
            // The buffer is used again each frame, so it is emptied lest an old event be handled
            // twice.
            events.clear();
            script->Poll(world.time().time, events);
            InputRouter::Requests requests;
            for (const InputEvent& e : events) {
                router.Handle(e, requests);
                if (Tracing())
                    std::cerr << world.time().time << " " << static_cast<int>(e.kind) << " " << e.text
                              << KeyNames(e) << " selected="
                              << (router.keys().selected() ? router.keys().selected()->gameObject()->name : "-")
                              << "\n   " << Reachable(world) << "\n";
            }
            // The order matters: the frame's events are handled first, the step then plays with
            // them, and EndFrame closes the input only after the game has had its turn.
            router.BeginFrame();
            session.Step();
            Input::EndFrame();
            // Looked at before this frame's reports are added, so the frame in which 9999 arrives
            // still counts as tutorial, as do the frames before the first step.
            if ((o.steps.empty() || o.steps.back() != 9999) && world.Find("ForecastButton"))
                o.forecastInTheTutorial = true;
            for (const RunEvent& e : observer.Observe()) {
                if (e.kind == RunEvent::Kind::Tutorial) o.steps.push_back(e.step);
                // An offer and a death each add one, so a single fall that reports both counts
                // twice. The tests only ask for zero.
                if (e.kind == RunEvent::Kind::ReviveOffer || e.kind == RunEvent::Kind::Death) ++o.deaths;
                if (Tracing() && (e.kind == RunEvent::Kind::NightEnd || e.kind == RunEvent::Kind::ReviveOffer))
                    std::cerr << world.time().time << (e.kind == RunEvent::Kind::NightEnd ? " night over" : " down")
                              << " night " << e.night << " money " << e.money << " health " << e.health << "\n";
            }
        }
        // Read from the saved game and not from the observer, so the progress must have been
        // stored; with nothing saved it is night 1.
        o.night = Prefs::GetInt(Prefs::NIGHT_KEY, 1);
        o.where = Reachable(world);
        // Input is shared by the whole program, so keys or touches still held at the end must not
        // reach the next test.
        Input::Reset();
        return o;
    }
    // The garage from its first visit: true once level 1 of the checkpoint races is finished.
    bool PlayGarage(const std::string& file, std::string& where) {
        std::string error;
        std::optional<InputScript> script = InputScript::Load(kFiles / file, error);
        EXPECT_TRUE(script) << error;
        if (!script) return false;
        Screen::SetResolution(540, 960);
        // The garage runs in a bare world without a GameSession, so its scenes have to be
        // registered before one can be loaded by name.
        World world;
        GarageScenes::Register(world);
        world.LoadScene(std::string("Garage"));
        InputRouter router(world);
        std::vector<InputEvent> events;
        // There is no limit in game time here: only the script's end stops the loop.
        while (!script->finished()) {
            events.clear();
            script->Poll(world.time().time, events);
            InputRouter::Requests requests;
            for (const InputEvent& e : events) {
                router.Handle(e, requests);
                if (Tracing())
                    std::cerr << world.time().time << " " << static_cast<int>(e.kind) << " " << e.text << KeyNames(e)
                              << " selected="
                              << (router.keys().selected() ? router.keys().selected()->gameObject()->name : "-")
                              << "\n   " << Reachable(world) << "\n";
            }
            router.BeginFrame();
            world.Step();
            Input::EndFrame();
        }
        // Half a second more lets what the last input set off play out before the screen and the
        // saved result are read.
        world.Advance(0.5f);
        where = Reachable(world);
        Input::Reset();
        // A key never written reads as 0, so an unfinished level gives false.
        return PlayerPrefs::GetInt("CheckpointN1", 0) == 1;
    }
    // Gives the key's number, or nothing for events without a key, such as touches.
    static std::string KeyNames(const InputEvent& e) {
        return e.key == KeyCode::None ? "" : " key" + std::to_string(static_cast<int>(e.key));
    }
    void TearDown() override {
        // The resolution outlives the test, so it is put back for the tests that follow.
        Screen::SetResolution(1080, 1920);
        AppTest::TearDown();
    }
};

// Compared as a whole list, so a step skipped, repeated or out of order fails the run.
const std::vector<int> kWholeTutorial = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 9999};

TEST_F(PlayThroughTest, TouchOnlyPlaysThroughTheFifthNight) {
    const Outcome o = Play("touch.txt");
    EXPECT_EQ(o.steps, kWholeTutorial);
    EXPECT_FALSE(o.forecastInTheTutorial);
    // Night 6 saved means the fifth was survived; 5 would mean the file ran out during it.
    EXPECT_GE(o.night, 6) << "the screen offered:" << o.where;
    EXPECT_EQ(o.deaths, 0);
}

TEST_F(PlayThroughTest, KeysOnlyPlayThroughTheFifthNight) {
    const Outcome o = Play("keys.txt");
    EXPECT_EQ(o.steps, kWholeTutorial);
    EXPECT_GE(o.night, 6) << "the screen offered:" << o.where;
    EXPECT_EQ(o.deaths, 0);
}

TEST_F(PlayThroughTest, AGamepadOnlyPlaysThroughTheFifthNight) {
    const Outcome o = Play("gamepad.txt");
    EXPECT_EQ(o.steps, kWholeTutorial);
    EXPECT_GE(o.night, 6) << "the screen offered:" << o.where;
    EXPECT_EQ(o.deaths, 0);
}

}  // namespace

// The unnamed namespace is closed, but the fixture stays visible to the end of the file.
TEST_F(PlayThroughTest, TouchOnlyFinishesTheGaragesFirstLevel) {
    std::string where;
    // The macro runs the call before it builds the message, so where is already filled when
    // printed.
    EXPECT_TRUE(PlayGarage("garage-touch.txt", where)) << "the screen offered:" << where;
}

TEST_F(PlayThroughTest, KeysOnlyFinishTheGaragesFirstLevel) {
    std::string where;
    EXPECT_TRUE(PlayGarage("garage-keys.txt", where)) << "the screen offered:" << where;
}

TEST_F(PlayThroughTest, AGamepadOnlyFinishesTheGaragesFirstLevel) {
    std::string where;
    EXPECT_TRUE(PlayGarage("garage-gamepad.txt", where)) << "the screen offered:" << where;
}
