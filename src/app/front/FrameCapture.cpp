/*
 * Reads the back buffer, turns the rows over, encodes them as a PNG in memory and hands the
 * finished bytes to the atomic file writer. It needs the GL context current and the frame not yet
 * swapped.
 */
#include "app/front/FrameCapture.h"

#include "app/front/Gl.h"
#include "platform/store/Files.h"

#include <stb_image_write.h>

#include <algorithm>
#include <vector>

bool FrameCapture::WritePng(const std::filesystem::path& file, int width, int height, std::string& error) {
    if (width <= 0 || height <= 0) {
        error = "nothing drawn yet";
        return false;
    }
    const size_t row = static_cast<size_t>(width) * 3;
    std::vector<unsigned char> pixels(row * static_cast<size_t>(height));
    // The default alignment of 4 would pad rows: at width 5 a row is 15 bytes but would take 16,
    // and the read would overrun the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    // OpenGL reads bottom-up; a PNG is top-down.
    std::vector<unsigned char> flipped(pixels.size());
    for (int y = 0; y < height; ++y)
        std::copy_n(pixels.data() + static_cast<size_t>(height - 1 - y) * row, row, flipped.data() + static_cast<size_t>(y) * row);
    std::string bytes;
    // The encoder takes a plain function pointer, so the lambda captures nothing and reaches the
    // string through context. Appending works however many pieces arrive.
    auto sink = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
    };
    if (!stbi_write_png_to_func(sink, &bytes, width, height, 3, flipped.data(), static_cast<int>(row))) {
        error = "the PNG could not be encoded";
        return false;
    }
    if (!file.parent_path().empty()) {
        // A failure here is not reported by itself; the write that follows gives the result.
        std::error_code ignored;
        std::filesystem::create_directories(file.parent_path(), ignored);
    }
    FileResult r = Files::WriteFileAtomic(file, bytes);
    if (!r.ok) error = r.error;
    return r.ok;
}
