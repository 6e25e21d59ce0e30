#pragma once
// An image made in code (flags, icons): RGBA pixels, 8 bits a channel, row 0 at the bottom as
// OpenGL uploads it. A material names it as its main texture; the front end uploads the
// pixels and uploads them again when `version()` has moved on.
//
//   auto flag = Texture2D::Create("flag_TR", 30, 20, Color::red());
//   flag->FillRect(8, 6, 8, 8, Color::white());
//   renderer->material()->mainTexture = flag;
#include "platform/util/Color.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Texture2D {
public:
    enum class Filter { Bilinear, Point };  // how the front end samples it; flags keep hard edges with Point

    const std::string name;          // asset name, for logs and the front end
    Filter filter = Filter::Point;   // default Point

    // Sizes below 1 are raised to 1; every pixel starts as `fill`.
    static std::shared_ptr<Texture2D> Create(std::string name, int width, int height, Color fill = Color::white());

    Texture2D(std::string name, int width, int height, Color fill);

    int width() const { return width_; }
    int height() const { return height_; }
    // Pixels outside the image are ignored on write and clamped to the edge on read.
    void SetPixel(int x, int y, Color color);
    Color GetPixel(int x, int y) const;
    // The part of the rectangle inside the image; x, y is its lower-left pixel.
    void FillRect(int x, int y, int width, int height, Color color);

    // width * height * 4 bytes, rows bottom to top, channels R G B A.
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    // Rises with every change.
    uint64_t version() const { return version_; }

private:
    int width_;
    int height_;
    std::vector<uint8_t> pixels_;
    uint64_t version_ = 0;
};

using TexturePtr = std::shared_ptr<const Texture2D>;
