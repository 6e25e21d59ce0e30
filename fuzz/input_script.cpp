// The window's input file (--input): any text either plays as events a person could have made
// or is refused with the line and what is wrong, never a fault. The events that load are
// written out again one a line and read back unchanged, and they are handed out in order.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "FuzzSupport.h"
#include "app/front/InputScript.h"
#include "app/front/KeyNames.h"

namespace {

using Kind = InputEvent::Kind;

std::string Exact(double v) {
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", v);
    return text;
}

// One event as the file writes it.
std::string Line(const TimedInput& t) {
    const InputEvent& e = t.event;
    const std::string at = Exact(t.at) + " ";
    const std::string xy = Exact(e.x) + " " + Exact(e.y);
    auto pointer = [&](const char* action) {
        return e.pointer == InputEvent::kMouse ? at + "mouse " + action + " " + xy
                                               : at + "touch " + action + " " + std::to_string(e.pointer) + " " + xy;
    };
    switch (e.kind) {
        case Kind::PointerDown: return pointer("down");
        case Kind::PointerMove: return pointer("move");
        case Kind::PointerUp: return pointer("up");
        case Kind::Wheel: return at + "wheel " + Exact(e.y);
        case Kind::KeyDown: return at + "key down " + KeyNames::Name(e.key);
        case Kind::KeyUp: return at + "key up " + KeyNames::Name(e.key);
        case Kind::Text: return at + "type " + e.text;
        case Kind::Resize: return at + "resize " + xy;
        case Kind::FocusLost: return at + "focus lost";
        case Kind::FocusGained: return at + "focus gained";
        case Kind::Quit: return at + "quit";
        default: return "";  // no gamepad in a file
    }
}

bool Same(const InputEvent& a, const InputEvent& b) {
    return a.kind == b.kind && a.pointer == b.pointer && a.x == b.x && a.y == b.y &&
           std::signbit(a.x) == std::signbit(b.x) && std::signbit(a.y) == std::signbit(b.y) && a.key == b.key &&
           a.text == b.text;
}

bool Plausible(const InputEvent& e) {
    const bool pointer = e.kind == Kind::PointerDown || e.kind == Kind::PointerMove || e.kind == Kind::PointerUp;
    if (pointer && e.pointer != InputEvent::kMouse && (e.pointer < 0 || e.pointer > 9)) return false;
    if (e.kind == Kind::Resize && (e.x < 1 || e.y < 1 || e.x > 16384 || e.y > 16384)) return false;
    if ((e.kind == Kind::KeyDown || e.kind == Kind::KeyUp) && KeyNames::Name(e.key).empty()) return false;
    if (e.kind == Kind::Text && e.text.empty()) return false;
    return std::isfinite(e.x) && std::isfinite(e.y) && !Line({0, e}).empty();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    std::optional<InputScript> script = InputScript::Parse(text, error);
    if (!script) {
        FUZZ_REQUIRE(error.starts_with("line "));
        return 0;
    }
    const std::vector<TimedInput>& events = script->events();
    std::string written;
    double previous = 0;
    for (const TimedInput& t : events) {
        FUZZ_REQUIRE(std::isfinite(t.at) && t.at >= previous);
        FUZZ_REQUIRE(Plausible(t.event));
        previous = t.at;
        written += Line(t) + "\n";
    }
    std::optional<InputScript> again = InputScript::Parse(written, error);
    FUZZ_REQUIRE(again.has_value());
    FUZZ_REQUIRE(again->events().size() == events.size());
    for (size_t i = 0; i < events.size(); ++i) {
        FUZZ_REQUIRE(again->events()[i].at == events[i].at);
        FUZZ_REQUIRE(Same(again->events()[i].event, events[i].event));
    }
    // Handed out in order: half at the time of the middle event, the rest at the end.
    std::vector<InputEvent> out;
    const double middle = events.empty() ? 0 : events[events.size() / 2].at;
    script->Poll(middle, out);
    FUZZ_REQUIRE(out.size() <= events.size());
    for (size_t i = 0; i < out.size(); ++i) FUZZ_REQUIRE(events[i].at <= middle);
    FUZZ_REQUIRE(out.size() == events.size() || events[out.size()].at > middle);
    script->Poll(script->lastTime(), out);
    FUZZ_REQUIRE(out.size() == events.size() && script->finished());
    return 0;
}
