/*
 * Runs the garage game either in a window or by feeding an input file to the world without one,
 * then reports which stored values the session changed. RunGarageCommand picks the mode, takes a
 * snapshot of the garage keys on each side of the run and saves the store in between. Both modes
 * load the same scene; the headless loop itself polls the file, routes the events, steps the world
 * and closes the input frame.
 */
#include "app/front/GarageCommand.h"
#include "app/commands/OptionRange.h"

#include "app/front/FrontEnd.h"
#include "app/front/InputRouter.h"
#include "app/front/InputScript.h"
#include "garage/GarageKeys.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/store/PlayerPrefs.h"
#include "scenes/garage/GarageScenes.h"

#include <CLI/CLI.hpp>

#include <cstdlib>
#include <map>
#include <optional>
#include <sstream>
#include <vector>

namespace {

// Every garage key in the store with its value as text (texts quoted).
std::map<std::string, std::string> Snapshot() {
    std::map<std::string, std::string> values;
    PreferenceStore* store = PlayerPrefs::GetStore();
    if (!store) return values;
    for (const std::string& key : GarageKeys::All()) {
        std::optional<PrefValue> value = store->Get(key);
        // A key without a value is left out, which is how PrintChanges recognises one that was
        // added or removed.
        if (!value) continue;
        if (const int* i = std::get_if<int>(&*value)) values[key] = std::to_string(*i);
        if (const float* f = std::get_if<float>(&*value)) {
            // A stream prints 0.5 as 0.5, where std::to_string would give 0.500000.
            std::ostringstream text;
            text << *f;
            values[key] = text.str();
        }
        // The quotes keep the text "5" distinct from the number 5 when snapshots are compared.
        if (const std::string* t = std::get_if<std::string>(&*value)) values[key] = '"' + *t + '"';
    }
    return values;
}

void PrintChanges(const std::map<std::string, std::string>& before, const std::map<std::string, std::string>& after,
                  std::ostream& out) {
    int changes = 0;
    for (const auto& [key, value] : after) {
        auto old = before.find(key);
        if (old != before.end() && old->second == value) continue;
        out << key << ": " << (old == before.end() ? "(none)" : old->second) << " -> " << value << '\n';
        ++changes;
    }
    // The first loop walks `after` alone, so keys that vanished need this second pass.
    for (const auto& [key, value] : before)
        if (!after.contains(key)) {
            out << key << ": " << value << " -> (none)\n";
            ++changes;
        }
    if (changes == 0) out << "nothing changed\n";
}

bool DisplayPresent() {
    auto set = [](const char* name) {
        const char* value = std::getenv(name);
        // A variable set to an empty string counts as no display.
        return value && *value;
    };
    return set("DISPLAY") || set("WAYLAND_DISPLAY");
}

void LoadGarage(World& world) {
    GarageScenes::Register(world);
    world.LoadScene(std::string("Garage"));
}

// Plays the input file without a window: the same events, routed the same way, at 1/60 s a frame.
int RunHeadless(const GarageOptions& options, std::ostream& err) {
    std::string error;
    std::optional<InputScript> script = InputScript::Load(*options.input, error);
    if (!script) {
        err << "nightsiege garage: " << error << '\n';
        return 2;
    }
    // Set before the scene loads, so loading and the first events already meet the requested size.
    Screen::SetResolution(options.width, options.height);
    World world;
    LoadGarage(world);
    InputRouter router(world);
    std::vector<InputEvent> events;
    bool quit = false;
    while (!quit && !script->finished()) {
        events.clear();
        script->Poll(world.time().time, events);
        // Fresh for each frame; just the quit request is acted on here, and the frame that asked
        // for it is still stepped before the loop ends.
        InputRouter::Requests requests;
        for (const InputEvent& e : events) router.Handle(e, requests);
        quit = requests.quit;
        router.BeginFrame();
        world.Step();
        // Comes after the step, so the world can read this frame's input before the frame is
        // closed.
        Input::EndFrame();
    }
    world.Advance(0.5f);  // what the last event started (a scene load) settles
    Input::Reset();
    return 0;
}

int RunInWindow(const GarageOptions& options, std::ostream& err) {
    FrontOptions front;
    front.width = options.width;
    front.height = options.height;
    front.input = options.input;
    front.screenshot = options.screenshot;
    front.after = options.after;
    front.frameReport = options.frameReport;
    front.game = MenuIcon::Game::Garage;
    FrontEnd window(front, err);
    // Opened before the world exists, so a bad file or a missing window returns its code without
    // loading the scene.
    if (int failed = window.Open()) return failed;
    World world;
    LoadGarage(world);
    return window.Run(world);
}

}  // namespace

CLI::App* AddGarageSubcommand(CLI::App& app, GarageOptions& options) {
    CLI::App* garage = app.add_subcommand(
        "garage", "The car-garage game: customise the car, claim rewards, pick a level and drive it");
    garage->add_option("--input", options.input, "Play a file of timed input events (see the README); headless "
                                                 "without a display")->check(CLI::ExistingFile);
    CLI::Option* shot = garage->add_option("--screenshot", options.screenshot, "Write the frame shown at --after as a PNG and exit");
    // CLI11 rejects --after unless --screenshot is given too.
    garage->add_option("--after", options.after, "Game seconds before the screenshot")->check(OptionRange::Seconds(0, GarageOptions::kMaxAfter))->needs(shot);
    OptionRange::AddWindowSize(*garage, options.width, options.height);
    garage->add_option("--frame-report", options.frameReport, "Write the frame cost (engine step, drawing, draw calls) as JSON at exit");
    garage->add_flag("--headless", options.headless, "Play the --input file without a window even when there is a display");
    return garage;
}

int RunGarageCommand(const GarageOptions& options, std::ostream& out, std::ostream& err) {
    bool window = DisplayPresent() && !options.headless;
    // --headless without --input therefore ends with 4 even where a display exists.
    if (!window && !options.input) {
        err << "nightsiege garage: no display here; give --input FILE to play a file of input events headless\n";
        return 4;
    }
    auto before = Snapshot();
    int result = window ? RunInWindow(options, err) : RunHeadless(options, err);
    // Saved whatever the result, while changes are listed just for a result of 0: a failed
    // screenshot (5) still saves but prints nothing.
    PlayerPrefs::Save();
    if (result == 0) PrintChanges(before, Snapshot(), out);
    return result;
}
