/*
 * Turns the text of an input file into a time-ordered list of events and hands them out as game
 * time reaches them. Load reads the file and gives its text to Parse, which checks each line's
 * time and lets ParseEvent append the one or two events its verb stands for. Parsing stops at the
 * first bad line and returns no script, so half a file is never played. Poll then walks the list
 * with next_, which only moves forward, so an event is handed out once.
 */
#include "app/front/InputScript.h"

#include "platform/store/Files.h"

#include "app/front/BindingSettings.h"
#include "app/front/KeyNames.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

namespace {

using Kind = InputEvent::Kind;

// Splits on whitespace of any length, so extra spaces and tabs between words do not matter; a
// blank line gives an empty list.
std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// The whole word has to be the number: "12px" stops from_chars at the 'p' and fails. from_chars
// also accepts "inf" and "nan", which is why the result must be finite as well. `out` may have
// been written even when this returns false.
bool Number(const std::string& word, double& out) {
    const char* end = word.data() + word.size();
    auto [p, ec] = std::from_chars(word.data(), end, out);
    return ec == std::errc() && p == end && std::isfinite(out);
}

// Reads the remaining words as numbers; false (with the reason) when there are not exactly `n`.
bool Numbers(const std::vector<std::string>& w, size_t from, size_t n, std::vector<double>& out, std::string& error) {
    // `from` is the index of the first number and must be at least 1, since the message quotes the
    // word before it. For "0.5 click 640 600" the call has from = 2 and n = 2, so exactly 4 words
    // pass.
    if (w.size() != from + n) {
        error = "expected " + std::to_string(n) + " numbers after \"" + w[from - 1] + "\"";
        return false;
    }
    out.clear();
    for (size_t i = from; i < w.size(); ++i) {
        double v;
        if (!Number(w[i], v)) {
            error = "\"" + w[i] + "\" is not a number";
            return false;
        }
        // Events carry single-precision numbers; a larger one would arrive as infinity.
        if (std::fabs(v) > FLT_MAX) {
            error = "\"" + w[i] + "\" is out of range";
            return false;
        }
        out.push_back(v);
    }
    return true;
}

std::optional<Kind> PointerKind(const std::string& action) {
    if (action == "down") return Kind::PointerDown;
    if (action == "move") return Kind::PointerMove;
    if (action == "up") return Kind::PointerUp;
    return std::nullopt;
}

// "pad down|up|press BUTTON" and "pad axis AXIS VALUE", with SDL's names.
bool ParsePad(const std::vector<std::string>& w, std::vector<InputEvent>& out, std::string& error) {
    InputEvent e;
    // w[0] is the time and w[1] is "pad". An axis line with too few or too many words does not
    // enter here; it falls through to the check below and gets the usage message.
    if (w.size() == 5 && w[2] == "axis") {
        static constexpr std::string_view kAxes[] = {"leftx", "lefty", "rightx", "righty", "lefttrigger", "righttrigger"};
        if (std::find(std::begin(kAxes), std::end(kAxes), w[3]) == std::end(kAxes)) {
            error = "unknown gamepad axis \"" + w[3] + "\" (leftx, lefty, rightx, righty, lefttrigger, righttrigger)";
            return false;
        }
        std::vector<double> n;
        if (!Numbers(w, 4, 1, n, error)) return false;
        if (n[0] < -1 || n[0] > 1) {
            error = "an axis value is -1..1";
            return false;
        }
        e.kind = Kind::PadAxis;
        e.text = w[3];
        e.x = static_cast<float>(n[0]);
        out.push_back(e);
        return true;
    }
    if (w.size() != 4 || (w[2] != "down" && w[2] != "up" && w[2] != "press")) {
        error = "expected \"pad down|up|press BUTTON\" or \"pad axis AXIS VALUE\"";
        return false;
    }
    std::optional<std::string> button = BindingSettings::PadButton(w[3]);
    if (!button) {
        error = "unknown gamepad button \"" + w[3] + "\"";
        return false;
    }
    // The event carries the name PadButton gives back, not the word as the file wrote it.
    e.text = *button;
    // Only "down", "up" and "press" get this far, so whatever is not "up" starts with a press
    // down. A "press" then pushes the same event again as a release.
    e.kind = w[2] == "up" ? Kind::PadUp : Kind::PadDown;
    out.push_back(e);
    if (w[2] == "press") {
        e.kind = Kind::PadUp;
        out.push_back(e);
    }
    return true;
}

// One line's events (a click and a key press make two); false with the reason.
bool ParseEvent(const std::vector<std::string>& w, const std::string& rest, std::vector<InputEvent>& out,
                std::string& error) {
    // Needs at least two words, which Parse has checked. Arguments start at index 2, or at 3 when
    // the verb has an action word such as "down". Each branch finishes its checks before it
    // appends, so a refused line adds nothing to `out`.
    const std::string& verb = w[1];
    std::vector<double> n;
    auto pointer = [&](Kind kind, int id, double x, double y) {
        InputEvent e;
        e.kind = kind;
        e.pointer = id;
        e.x = static_cast<float>(x);
        e.y = static_cast<float>(y);
        out.push_back(e);
    };
    if (verb == "click") {
        if (!Numbers(w, 2, 2, n, error)) return false;
        pointer(Kind::PointerDown, InputEvent::kMouse, n[0], n[1]);
        pointer(Kind::PointerUp, InputEvent::kMouse, n[0], n[1]);
        return true;
    }
    if (verb == "mouse" || verb == "touch") {
        const bool touch = verb == "touch";
        // The size is tested before w[2] is read, so a bare "mouse" gets the message below.
        std::optional<Kind> kind = w.size() > 2 ? PointerKind(w[2]) : std::nullopt;
        if (!kind) {
            error = "\"" + verb + "\" needs down, move or up";
            return false;
        }
        // A touch line has the finger before the position: "touch down 0 200 500" gives n = {0,
        // 200, 500}, while "mouse down 640 600" gives n = {640, 600}.
        if (!Numbers(w, 3, touch ? 3 : 2, n, error)) return false;
        // Checked while still a double, because the cast below would quietly turn 1.5 into finger
        // 1. A finger of -1 would be taken for the mouse, whose id is kMouse.
        if (touch && (n[0] < 0 || n[0] > 9 || n[0] != std::floor(n[0]))) {
            error = "a finger is a whole number 0..9";
            return false;
        }
        if (touch) pointer(*kind, static_cast<int>(n[0]), n[1], n[2]);
        else pointer(*kind, InputEvent::kMouse, n[0], n[1]);
        return true;
    }
    if (verb == "wheel") {
        if (!Numbers(w, 2, 1, n, error)) return false;
        InputEvent e;
        e.kind = Kind::Wheel;
        e.y = static_cast<float>(n[0]);
        out.push_back(e);
        return true;
    }
    if (verb == "key") {
        if (w.size() != 4 || (w[2] != "down" && w[2] != "up" && w[2] != "press")) {
            error = "expected \"key down|up|press NAME\"";
            return false;
        }
        std::optional<KeyCode> key = KeyNames::Parse(w[3]);
        if (!key) {
            error = "unknown key \"" + w[3] + "\"";
            return false;
        }
        InputEvent e;
        e.key = *key;
        e.kind = w[2] == "up" ? Kind::KeyUp : Kind::KeyDown;
        out.push_back(e);
        if (w[2] == "press") {
            e.kind = Kind::KeyUp;
            out.push_back(e);
        }
        return true;
    }
    if (verb == "pad") return ParsePad(w, out, error);
    if (verb == "type") {
        // Uses the text as written and not the words in `w`, which have lost the spacing between
        // them.
        if (rest.empty()) {
            error = "\"type\" needs the text to type";
            return false;
        }
        // A keyboard types no control characters; a stray carriage return or NUL in a file is
        // refused rather than handed to a text field.
        const auto control = [](unsigned char c) { return (c < 0x20 && c != '\t') || c == 0x7f; };
        // Bytes from 0x80 up pass, so UTF-8 text gets through; the lambda takes unsigned char so
        // that such bytes do not compare as negative. A tab is allowed too.
        if (std::any_of(rest.begin(), rest.end(), control)) {
            error = "\"type\" text cannot hold control characters";
            return false;
        }
        InputEvent e;
        e.kind = Kind::Text;
        e.text = rest;
        out.push_back(e);
        return true;
    }
    if (verb == "resize") {
        if (!Numbers(w, 2, 2, n, error)) return false;
        if (n[0] < 1 || n[1] < 1 || n[0] > 16384 || n[1] > 16384) {
            error = "a size is 1..16384 pixels each way";
            return false;
        }
        InputEvent e;
        e.kind = Kind::Resize;
        // Fractions are cut off: 1024.7 becomes 1024. The lower limit was checked first, so the
        // result is at least 1.
        e.x = static_cast<float>(std::floor(n[0]));
        e.y = static_cast<float>(std::floor(n[1]));
        out.push_back(e);
        return true;
    }
    if (verb == "focus") {
        if (w.size() != 3 || (w[2] != "lost" && w[2] != "gained")) {
            error = "expected \"focus lost\" or \"focus gained\"";
            return false;
        }
        InputEvent e;
        e.kind = w[2] == "lost" ? Kind::FocusLost : Kind::FocusGained;
        out.push_back(e);
        return true;
    }
    if (verb == "quit") {
        if (w.size() != 2) {
            error = "\"quit\" takes nothing";
            return false;
        }
        InputEvent e;
        e.kind = Kind::Quit;
        out.push_back(e);
        return true;
    }
    error = "unknown event \"" + verb + "\"";
    return false;
}

// The text after the time and the verb, as written (for "type").
std::string RestOfLine(const std::string& line) {
    // Skips two words, then takes everything after them without the leading blanks. Spaces inside
    // and at the end stay: "3.5 type  Ada  Lovelace" gives "Ada  Lovelace". With nothing after the
    // verb the result is empty, which ParseEvent refuses.
    std::istringstream in(line);
    std::string skip;
    in >> skip >> skip;
    std::string rest;
    std::getline(in, rest);
    const size_t start = rest.find_first_not_of(" \t");
    return start == std::string::npos ? "" : rest.substr(start);
}

}  // namespace

std::optional<InputScript> InputScript::Parse(const std::string& text, std::string& error) {
    InputScript script;
    std::istringstream in(text);
    int number = 0;
    double previous = 0;
    for (std::string line; std::getline(in, line);) {
        // Blank and comment lines count too, so the number in a message matches what an editor
        // shows.
        ++number;
        // getline removes only the '\n'. In a file with Windows line ends the '\r' would stay on
        // the line, and ParseEvent would refuse typed text for holding a control character.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::string where = "line " + std::to_string(number) + ": ";
        // A '#' is a comment, except inside typed text.
        std::vector<std::string> w = Words(line);
        const bool typing = w.size() >= 2 && w[1] == "type";
        // The line is cut at the '#' and split again, so "0.5 click 640 600 # start" has 4 words
        // and passes the exact count in Numbers.
        if (!typing) {
            if (size_t hash = line.find('#'); hash != std::string::npos) line.resize(hash);
            w = Words(line);
        }
        // The '#' test is needed for a comment such as "# type something": its second word is
        // "type", so it was taken for typed text and not cut above.
        if (w.empty() || (!w.empty() && w[0][0] == '#')) continue;
        double at;
        if (!Number(w[0], at) || at < 0) {
            error = where + "a line starts with the game time in seconds (>= 0), not \"" + w[0] + "\"";
            return std::nullopt;
        }
        // Equal times are allowed and keep the file's order. Poll relies on times that never fall,
        // because it stops at the first event that is not yet due.
        if (at < previous) {
            error = where + "times must not go back (" + w[0] + " after an earlier, later time)";
            return std::nullopt;
        }
        if (w.size() < 2) {
            error = where + "the time is not followed by an event";
            return std::nullopt;
        }
        std::vector<InputEvent> events;
        std::string why;
        if (!ParseEvent(w, typing ? RestOfLine(line) : "", events, why)) {
            error = where + why;
            return std::nullopt;
        }
        // Both events of a click or a press get the same time, so one Poll hands out the pair,
        // down before up.
        for (InputEvent& e : events) script.events_.push_back({at, std::move(e)});
        previous = at;
    }
    return script;
}

std::optional<InputScript> InputScript::Load(const std::filesystem::path& file, std::string& error) {
    // A named pipe given as the file would hold the start until a writer came: it is no file.
    if (const std::optional<std::string> what = Files::NotAFile(file)) {
        error = "cannot read " + file.string() + ": it is " + *what + ", not a file";
        return std::nullopt;
    }
    const std::optional<std::string> text = Files::ReadFile(file);
    if (!text) {
        error = "cannot read " + file.string();
        return std::nullopt;
    }
    std::optional<InputScript> script = Parse(*text, error);
    if (!script) error = file.string() + ": " + error;
    return script;
}

// An event due exactly at `gameSeconds` is included, and a long frame gets several at once: with
// events at 0.5, 0.5 and 1.0, a call with 0.6 appends the first two. Events are copied out, so
// events() and lastTime() still see the whole list.
void InputScript::Poll(double gameSeconds, std::vector<InputEvent>& out) {
    while (next_ < events_.size() && events_[next_].at <= gameSeconds) out.push_back(events_[next_++].event);
}
