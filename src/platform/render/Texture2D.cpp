/*
 * Holds an image as one flat byte array in which the constructor and SetPixel both write through
 * FillRect, the single place that clips to the image and raises the version.
 */
#include "platform/render/Texture2D.h"

#include <algorithm>
#include <cmath>

namespace {
uint8_t ToByte(float channel) {
    // Clamping comes first so that a channel outside 0 to 1 cannot wrap in the cast; 0.5 gives
    // 127.5, which rounds to 128.
    return static_cast<uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}
}  // namespace

std::shared_ptr<Texture2D> Texture2D::Create(std::string name, int width, int height, Color fill) {
    return std::make_shared<Texture2D>(std::move(name), width, height, fill);
}

Texture2D::Texture2D(std::string name_, int width, int height, Color fill)
    : name(std::move(name_)), width_(std::max(width, 1)), height_(std::max(height, 1)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4) {
    // This fill already raises version_ from 0 to 1.
    FillRect(0, 0, width_, height_, fill);
}

void Texture2D::SetPixel(int x, int y, Color color) { FillRect(x, y, 1, 1, color); }

Color Texture2D::GetPixel(int x, int y) const {
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    // Rows are stored one after another: in an image 30 wide, pixel (2, 1) starts at byte (30 + 2)
    // * 4 = 128.
    const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Texture2D::FillRect(int x, int y, int width, int height, Color color) {
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    // 64-bit ends, so a huge rectangle cannot overflow the sum.
    const int x1 = static_cast<int>(std::min<int64_t>(int64_t{x} + width, width_));
    const int y1 = static_cast<int>(std::min<int64_t>(int64_t{y} + height, height_));
    // A rectangle outside the image, or one of zero or negative size, leaves the version as it
    // was, so it causes no new upload.
    if (x0 >= x1 || y0 >= y1) return;
    const uint8_t rgba[4] = {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
    for (int row = y0; row < y1; ++row) {
        for (int col = x0; col < x1; ++col) {
            std::copy(rgba, rgba + 4, &pixels_[(static_cast<size_t>(row) * width_ + col) * 4]);
        }
    }
    ++version_;
}
