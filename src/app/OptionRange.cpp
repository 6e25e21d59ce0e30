/*
 * Builds the checks that command line options run on number text, and the words they refuse it
 * with. Whole and Seconds each return a validator that parses its argument, tests it against both
 * limits inclusively, and answers with an empty string to accept it or a message to refuse it.
 */
#include "app/OptionRange.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string_view>

namespace {

// Whole seconds as written, fractions with as few digits as they need: "0.1", "3600".
std::string Plain(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

std::optional<double> FiniteIn(const std::string& text, double least, double most) {
    double value = 0;
    const char* end = text.data() + text.size();
    // The number has to fill the text: for "5s" the parse stops at the s, short of the end, and
    // the value is refused.
    const auto [stop, failed] = std::from_chars(text.data(), end, value);
    // from_chars also reads "nan" and "inf": neither is a time anything waits for.
    if (failed != std::errc() || stop != end || !std::isfinite(value) || value < least || value > most) return std::nullopt;
    return value;
}

}  // namespace

std::optional<int> OptionRange::WholeIn(const std::string& text, int least, int most) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, failed] = std::from_chars(text.data(), end, value);
    if (failed != std::errc() || stop != end || value < least || value > most) return std::nullopt;
    return value;
}

std::string OptionRange::WholeWords(int least, int most) {
    if (most == INT_MAX) return "a whole number of at least " + std::to_string(least);
    return "a whole number from " + std::to_string(least) + " to " + std::to_string(most);
}

CLI::Validator OptionRange::Whole(int least, int most) {
    const std::string words = WholeWords(least, most);
    // The lambda holds its own copies of the limits and words, because the validator is used after
    // this call has returned.
    return CLI::Validator(
        [least, most, words](std::string& value) -> std::string {
            // Tests that a value came back, not what it is, so 0 passes when it is in range.
            if (WholeIn(value, least, most)) return {};
            return "must be " + words + ", not \"" + value + "\"";
        },
        most == INT_MAX ? "N>=" + std::to_string(least) : std::to_string(least) + ".." + std::to_string(most));
}

CLI::Validator OptionRange::Seconds(double least, double most) {
    const std::string words = "a number of seconds from " + Plain(least) + " to " + Plain(most);
    return CLI::Validator(
        [least, most, words](std::string& value) -> std::string {
            if (FiniteIn(value, least, most)) return {};
            return "must be " + words + ", not \"" + value + "\"";
        },
        Plain(least) + ".." + Plain(most));
}
