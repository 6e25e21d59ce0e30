/*
 * Decides whether one parsed input has a known kind and the right values, from a table instead of
 * a branch per kind. Fault finds the row for the kind in kShapes and walks its letters alongside
 * the array's elements; Fits tests each value and Called words the complaint. The first mismatch
 * ends the check. Names are tested only for being strings, so an input that passes may still name
 * nothing in the scene.
 */
#include "app/recordings/RecordedInput.h"

#include <array>
#include <cmath>
#include <limits>
#include <string_view>

namespace {

// One letter a value: S text, I whole number (an int), N number, B true/false,
// K a pointer event's kind, P a pointer event's fields.
struct Shape {
    std::string_view kind;
    std::string_view values;  // after the kind
};

// "SINN" for "stick" accepts ["stick", "Move", 0, 0.5, -1]. Keep the count equal to the rows: a
// spare row would have an empty kind and no values, and so accept [""].
constexpr std::array<Shape, 11> kShapes{{
    {"click", "SI"},
    {"toggle", "SI"},
    {"end_edit", "SI"},
    {"stick", "SINN"},
    {"scroll", "SINN"},
    {"slider", "SIN"},
    {"type", "SIS"},
    {"key", "IB"},
    {"ad_close", ""},
    {"screen", "IIN"},
    {"pointer", "KSIP"},
}};

constexpr std::array<std::string_view, 6> kPointerKinds{"down", "up", "click", "begin_drag", "drag", "end_drag"};

// The JSON library keeps a parsed whole number as unsigned unless it is negative, hence the two
// branches. 2147483647 passes, 2147483648 does not, and 3.0 fails because it is held as a
// floating-point number.
bool IsInt(const Json& v) {
    if (v.is_number_unsigned()) return v.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max());
    if (v.is_number_integer())
        return v.get<int64_t>() >= std::numeric_limits<int>::min() && v.get<int64_t>() <= std::numeric_limits<int>::max();
    return false;
}

// A double can hold 1e39 but a float cannot, so that is refused here.
bool IsNumber(const Json& v) {
    return v.is_number() && std::abs(v.get<double>()) <= static_cast<double>(std::numeric_limits<float>::max());
}

bool IsPair(const Json& v) { return v.is_array() && v.size() == 2 && IsNumber(v[0]) && IsNumber(v[1]); }

bool IsPointerKind(const Json& v) {
    if (!v.is_string()) return false;
    for (std::string_view k : kPointerKinds)
        if (v.get<std::string>() == k) return true;
    return false;
}

bool IsPointerFields(const Json& f) {
    if (!f.is_object()) return false;
    // Takes a plain function pointer, so a test passed here cannot capture anything. A missing
    // member fails like a wrong one; members not asked for are ignored.
    const auto has = [&f](const char* name, bool (*test)(const Json&)) {
        const auto member = f.find(name);
        return member != f.end() && test(*member);
    };
    return has("pos", IsPair) && has("press_pos", IsPair) && has("delta", IsPair) && has("id", IsInt) &&
           has("button", IsInt) && has("dragging", [](const Json& v) { return v.is_boolean(); }) &&
           has("press", [](const Json& v) {
               return v.is_null() || (v.is_array() && v.size() == 2 && v[0].is_string() && IsInt(v[1]));
           });
}

bool Fits(char letter, const Json& v) {
    switch (letter) {
        case 'S': return v.is_string();
        case 'I': return IsInt(v);
        case 'N': return IsNumber(v);
        case 'B': return v.is_boolean();
        case 'K': return IsPointerKind(v);
        case 'P': return IsPointerFields(v);
        default: return false;
    }
}

const char* Called(char letter) {
    switch (letter) {
        case 'S': return "a name";
        case 'I': return "a whole number";
        case 'N': return "a number";
        case 'B': return "true or false";
        case 'K': return "a pointer event (down, up, click, begin_drag, drag or end_drag)";
        default: return "the pointer's fields (pos, press_pos, delta, id, button, dragging, press)";
    }
}

}  // namespace

std::optional<std::string> RecordedInput::Fault(const Json& input) {
    if (!input.is_array() || input.empty() || !input[0].is_string())
        return "an input that is not a list starting with its kind: " + input.dump();
    const std::string kind = input[0].get<std::string>();
    for (const Shape& shape : kShapes) {
        if (shape.kind != kind) continue;
        // Must come before the loop, which reads input[i + 1] without looking at the size. ["key",
        // 32] is told that "key" takes 2 values, not 1.
        if (input.size() != shape.values.size() + 1)
            return "the input \"" + kind + "\" takes " + std::to_string(shape.values.size()) + " values, not " +
                   std::to_string(input.size() - 1) + ": " + input.dump();
        // Values are counted from 1 in the message: ["key", 32, 1] is faulted at value 2, which
        // must be true or false.
        for (size_t i = 0; i < shape.values.size(); ++i)
            if (!Fits(shape.values[i], input[i + 1]))
                return "value " + std::to_string(i + 1) + " of the input \"" + kind + "\" must be " +
                       Called(shape.values[i]) + ": " + input.dump();
        return std::nullopt;
    }
    return "an input of unknown kind \"" + kind + "\": " + input.dump();
}
