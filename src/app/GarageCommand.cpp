/*
 * Plays a script of timed taps against the garage scene and reports which stored values came out
 * different. The whole script is parsed before the world is built, so a bad line stops the command
 * with nothing played. After that the store is read, the world is stepped up to each tap's time,
 * the tap goes through the event system, and a second reading is compared with the first. A
 * missing, unreadable or malformed script gives exit code 2.
 */
#include "app/GarageCommand.h"

#include "garage/GarageKeys.h"
#include "platform/core/World.h"
#include "platform/render/Screen.h"
#include "platform/store/Files.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"
#include "scenes/garage/GarageScenes.h"

#include <CLI/CLI.hpp>

#include <map>
#include <optional>
#include <sstream>
#include <vector>

namespace {

constexpr int kWidth = 1080;
constexpr int kHeight = 1920;

// One script line. `at` is in world seconds; x and y are filled only for a click, and text only
// for a type.
struct Tap {
    double at = 0;
    std::string kind;  // "click", "type", "quit"
    float x = 0, y = 0;
    std::string text;
};

std::optional<std::vector<Tap>> Parse(const std::string& text, std::string& error) {
    std::vector<Tap> taps;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    // Starting from 0 refuses a negative time as well. Equal times are allowed and play in file
    // order.
    double last = 0;
    while (std::getline(lines, line)) {
        ++number;
        // The comment is cut before anything else is read, so a '#' also ends the text of a "type"
        // line.
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream in(line);
        Tap tap;
        if (!(in >> tap.at)) {
            // Reading a time fails on a blank or comment-only line too; those are skipped, and
            // anything else is an error. They were still counted, so messages give the line's
            // place in the file.
            if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
            error = "line " + std::to_string(number) + ": expected a time in seconds";
            return std::nullopt;
        }
        if (tap.at < last) {
            error = "line " + std::to_string(number) + ": times never go back";
            return std::nullopt;
        }
        last = tap.at;
        in >> tap.kind;
        if (tap.kind == "click") {
            if (!(in >> tap.x >> tap.y)) {
                error = "line " + std::to_string(number) + ": click needs X Y";
                return std::nullopt;
            }
        } else if (tap.kind == "type") {
            // Takes the rest of the line, inner spaces included: "3 type Red Car" types "Red Car".
            // With nothing after "type" the text stays empty.
            std::getline(in >> std::ws, tap.text);
        } else if (tap.kind != "quit") {
            error = "line " + std::to_string(number) + ": unknown event \"" + tap.kind + "\"";
            return std::nullopt;
        }
        taps.push_back(tap);
    }
    return taps;
}

// Every garage key in the store with its value as text (texts quoted).
std::map<std::string, std::string> Snapshot() {
    // Keys with no stored value are left out, which is how a new key later shows as "(none)". The
    // quotes keep the text "5" apart from the number 5, so a change of type shows as a change.
    std::map<std::string, std::string> values;
    PreferenceStore* store = PlayerPrefs::GetStore();
    if (!store) return values;
    for (const std::string& key : GarageKeys::All()) {
        std::optional<PrefValue> value = store->Get(key);
        if (!value) continue;
        if (const int* i = std::get_if<int>(&*value)) values[key] = std::to_string(*i);
        if (const float* f = std::get_if<float>(&*value)) {
            std::ostringstream text;
            text << *f;
            values[key] = text.str();
        }
        if (const std::string* t = std::get_if<std::string>(&*value)) values[key] = '"' + *t + '"';
    }
    return values;
}

}  // namespace

CLI::App* AddGarageSubcommand(CLI::App& app, GarageOptions& options) {
    CLI::App* garage = app.add_subcommand("garage", "The car-garage game: customise the car, claim rewards, pick a level and drive");
    garage->add_option("--input", options.input, "Play a file of timed taps headless and print what changed in the store");
    return garage;
}

int RunGarageCommand(const GarageOptions& options, std::ostream& out, std::ostream& err) {
    if (options.input.empty()) {
        err << "nightsiege garage: the window is not available in this build; give --input FILE to play taps headless\n";
        return 2;
    }
    auto text = Files::ReadFile(options.input);
    if (!text) {
        err << "nightsiege garage: cannot read " << options.input << '\n';
        return 2;
    }
    std::string error;
    auto taps = Parse(*text, error);
    if (!taps) {
        err << "nightsiege garage: " << options.input << ": " << error << '\n';
        return 2;
    }
    // Set before the scene loads, so the taps meet a screen of the size their coordinates are
    // written for.
    Screen::SetResolution(kWidth, kHeight);
    // Read before the scene loads, so values the scene writes by itself while starting are
    // reported along with those the taps change.
    auto before = Snapshot();
    World world;
    GarageScenes::Register(world);
    world.LoadScene(std::string("Garage"));
    world.Step();
    Ref<InputField> focused;
    // The world moves in whole frames, so a tap lands on the first frame at or after its time. Two
    // taps with the same time play with no frame between them.
    for (const Tap& tap : *taps) {
        while (world.time().time < tap.at) world.Step();
        if (tap.kind == "quit") break;
        if (tap.kind == "type") {
            // Text typed before a field has been tapped, or after that field is gone, is dropped.
            if (focused) focused->Type(tap.text);
            continue;
        }
        // The script counts y from the top and the event system from the bottom, so a y of 100
        // becomes 1820.
        Vector2 at{tap.x, static_cast<float>(kHeight) - tap.y};
        GameObject* target = EventSystem::Raycast(world, at);
        if (!target) continue;
        // A tap on a child of a field, such as its label, focuses the field. A tap elsewhere
        // leaves the focus where it was.
        if (InputField* field = target->GetComponentInParent<InputField>()) focused = field;
        PointerEventData data;
        data.position = data.pressPosition = at;
        EventSystem::PointerDown(target, data);
        EventSystem::PointerUp(target, data);
        EventSystem::PointerClick(target, data);
    }
    // Half a second more lets what the last tap set going take effect before the values are saved
    // and compared.
    world.Advance(0.5f);
    PlayerPrefs::Save();
    auto after = Snapshot();
    int changes = 0;
    for (const auto& [key, value] : after) {
        auto old = before.find(key);
        if (old != before.end() && old->second == value) continue;
        out << key << ": " << (old == before.end() ? "(none)" : old->second) << " -> " << value << '\n';
        ++changes;
    }
    if (changes == 0) out << "nothing changed\n";
    return 0;
}
