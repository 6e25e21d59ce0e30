/*
 * Checks numbers given on the command line while they are still text. WholeIn, FiniteIn and
 * WindowSizeIn do the parsing and the range tests; the validators and the --size option wrap them
 * and add the message shown on refusal. The parsers can also be called directly, without CLI11.
 */
#include "app/commands/OptionRange.h"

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

// Both ends of the range are allowed, and the whole text must be the number: "5s" stops at the s
// and is refused, while "1e3" reads as 1000.
std::optional<double> FiniteIn(const std::string& text, double least, double most) {
    double value = 0;
    const char* end = text.data() + text.size();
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
    // Reaching the end matters as much as parsing: "12.5" reads as 12 but stops at the dot, so it
    // is refused. A number too big for int comes back as an error rather than a wrapped value.
    if (failed != std::errc() || stop != end || value < least || value > most) return std::nullopt;
    return value;
}

std::string OptionRange::WholeWords(int least, int most) {
    if (most == INT_MAX) return "a whole number of at least " + std::to_string(least);
    return "a whole number from " + std::to_string(least) + " to " + std::to_string(most);
}

CLI::Validator OptionRange::Whole(int least, int most) {
    const std::string words = WholeWords(least, most);
    return CLI::Validator(
        [least, most, words](std::string& value) -> std::string {
            // An empty string tells CLI11 the value is accepted; other text is the error it
            // reports.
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

bool OptionRange::WindowSizeIn(const std::string& text, int& width, int& height) {
    char x = 0, rest = 0;
    int w = 0, h = 0;
    // The last %c is there to catch leftovers: "1280x720" fills three fields and passes,
    // "1280x720p" fills four and is refused.
    if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &rest) != 3 || (x != 'x' && x != 'X')) return false;
    if (w < 160 || h < 120 || w > 16384 || h > 16384) return false;
    // Written only after both checks, so a refused size leaves the caller's values alone.
    width = w;
    height = h;
    return true;
}

void OptionRange::AddWindowSize(CLI::App& command, int& width, int& height) {
    command
        .add_option_function<std::string>(
            "--size",
            [&width, &height](const std::string& s) {
                // width and height are held by reference until parsing and must outlive it. The
                // values they hold at registration become the default in the help.
                if (!WindowSizeIn(s, width, height))
                    throw CLI::ValidationError("--size", "expected WIDTHxHEIGHT, at least 160x120, e.g. 1280x720");
            },
            "Window size in screen points")
        ->type_name("WxH")
        ->default_str(std::to_string(width) + "x" + std::to_string(height));
}
