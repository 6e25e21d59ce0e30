#pragma once
// `--size WxH` of the commands that open a window (play, garage): the window's size in screen
// points, at least 160 x 120. A malformed size is refused by the command line with an example.
namespace CLI {
class App;
}

void AddSizeOption(CLI::App& command, int& width, int& height);
