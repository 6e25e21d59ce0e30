#pragma once
// What the window tests share: the program beside the test binary, and its screenshots read
// back as pixels to probe by region (never whole-image equality).
#include <stb_image.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

inline std::filesystem::path Program() {
    if (const char* bin = std::getenv("NIGHTSIEGE_TEST_BIN")) return std::filesystem::path(bin) / "nightsiege";
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "nightsiege";
}

struct Png {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;

    std::array<float, 3> At(int x, int y) const {
        const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
        return {rgb[i] / 255.0f, rgb[i + 1] / 255.0f, rgb[i + 2] / 255.0f};
    }
    // Share of the pixels in a window-pixel box (origin top left) that pass `test`.
    double Share(float x0, float y0, float x1, float y1, const std::function<bool(std::array<float, 3>)>& test) const {
        int hits = 0, all = 0;
        for (int y = std::max(0, static_cast<int>(y0)); y < std::min(height, static_cast<int>(y1)); ++y)
            for (int x = std::max(0, static_cast<int>(x0)); x < std::min(width, static_cast<int>(x1)); ++x, ++all)
                hits += test(At(x, y)) ? 1 : 0;
        return all ? static_cast<double>(hits) / all : 0;
    }
    double Share(const std::function<bool(std::array<float, 3>)>& test) const {
        return Share(0, 0, static_cast<float>(width), static_cast<float>(height), test);
    }
};

inline std::optional<Png> ReadPng(const std::filesystem::path& file) {
    Png p;
    int channels = 0;
    unsigned char* data = stbi_load(file.c_str(), &p.width, &p.height, &channels, 3);
    if (!data) return std::nullopt;
    p.rgb.assign(data, data + static_cast<size_t>(p.width) * static_cast<size_t>(p.height) * 3);
    stbi_image_free(data);
    return p;
}

inline float Luminance(const std::array<float, 3>& c) { return 0.2126f * c[0] + 0.7152f * c[1] + 0.0722f * c[2]; }

