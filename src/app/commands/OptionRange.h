#pragma once
// The ranges of the command line's numbers. Each check runs on the text as given, before the
// value is converted or any work starts, and its message names the range in words, so
// "--nights 0" says "a whole number of at least 1" and "--after nan" is refused like "-1".
//
//   cmd->add_option("--nights", options.nights, "...")->check(OptionRange::Whole(1));
//   cmd->add_option("--after", options.after, "...")->check(OptionRange::Seconds(0, 86400));
#include <CLI/CLI.hpp>

#include <climits>
#include <optional>
#include <string>

class OptionRange {
public:
    // A whole number from least to most (written without a fraction or exponent).
    static CLI::Validator Whole(int least, int most = INT_MAX);
    // A finite number of seconds from least to most.
    static CLI::Validator Seconds(double least, double most);
    // `--size WxH` of the commands that open a window (play, garage): the window's size in
    // screen points, at least 160 x 120. A malformed size is refused with an example.
    static void AddWindowSize(CLI::App& command, int& width, int& height);

    // The value when text is a whole number from least to most, else nullopt.
    static std::optional<int> WholeIn(const std::string& text, int least, int most);
    // The words for a whole-number range: "a whole number of at least 1", "... from 0 to 5000".
    static std::string WholeWords(int least, int most);
    // True, with the size in width and height, when text is "WxH" inside the window's range.
    static bool WindowSizeIn(const std::string& text, int& width, int& height);
};
