/*
 * Each check returns a value within its limits untouched and sends any other to Clamped, which
 * logs one warning and hands back the replacement.
 */
#include "platform/util/FieldLimits.h"

#include "platform/log/Debug.h"

#include <cmath>
#include <sstream>
#include <string>

namespace {

template <class T>
std::string Text(T value) {
    // A stream prints 0.001 as "0.001", where std::to_string would pad it to "0.001000".
    std::ostringstream out;
    out << value;
    return out.str();
}

template <class T>
T Clamped(std::string_view owner, std::string_view field, T value, T replacement, const std::string& range) {
    Debug::LogWarning(std::string(owner) + "." + std::string(field) + " = " + Text(value) + " is out of range (" +
                      range + "); using " + Text(replacement));
    return replacement;
}

}  // namespace

float FieldLimits::AtLeast(std::string_view owner, std::string_view field, float value, float minimum) {
    if (value >= minimum) return value;  // also refuses NaN, which compares false
    return Clamped(owner, field, value, minimum, "at least " + Text(minimum));
}

int32_t FieldLimits::AtLeast(std::string_view owner, std::string_view field, int32_t value, int32_t minimum) {
    if (value >= minimum) return value;
    return Clamped(owner, field, value, minimum, "at least " + Text(minimum));
}

float FieldLimits::Within(std::string_view owner, std::string_view field, float value, float minimum, float maximum) {
    if (value >= minimum && value <= maximum) return value;
    // NaN fails both comparisons above and would end up at the maximum here, so it is sent to the
    // minimum first. With 0..100, -5 gives 0 and 130 gives 100.
    const float replacement = std::isnan(value) ? minimum : (value < minimum ? minimum : maximum);
    return Clamped(owner, field, value, replacement, Text(minimum) + ".." + Text(maximum));
}
