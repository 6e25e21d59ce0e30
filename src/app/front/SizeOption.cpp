/*
 * Registers the --size option, whose callback parses the text into the caller's two integers or
 * throws CLI11's validation error.
 */
#include "app/front/SizeOption.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <string>

namespace {

bool ParseSize(const std::string& text, int& w, int& h) {
    char x = 0, rest = 0;
    // The fourth conversion catches trailing text: "1280x720" fills three, "1280x720p" fills four
    // and is refused.
    if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &rest) != 3 || (x != 'x' && x != 'X')) return false;
    return w >= 160 && h >= 120 && w <= 16384 && h <= 16384;
}

}  // namespace

// The callback holds references, so width and height must outlive the parsing; their values on
// entry become the default shown.
void AddSizeOption(CLI::App& command, int& width, int& height) {
    command
        .add_option_function<std::string>(
            "--size",
            [&width, &height](const std::string& s) {
                if (!ParseSize(s, width, height))
                    throw CLI::ValidationError("--size", "expected WIDTHxHEIGHT, at least 160x120, e.g. 1280x720");
            },
            "Window size in screen points")
        ->type_name("WxH")
        ->default_str(std::to_string(width) + "x" + std::to_string(height));
}
