#pragma once
// Writes the frame just drawn (the back buffer, before it is shown) as a PNG, atomically.
#include <filesystem>
#include <string>

class FrameCapture {
public:
    // False with the reason.
    static bool WritePng(const std::filesystem::path& file, int width, int height, std::string& error);
};
