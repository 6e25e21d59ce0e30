#pragma once
// The pictures the desktop's menu shows for the two games of the build: the zombie game (a
// zombie under the moon, behind a barricade) and the car garage (a car before its garage's
// door). Drawn in code at any size on a PngCanvas, like the report's chart, so the package
// carries icons without an art file in the repository; the build renders each size it
// installs through `nightsiege icon`.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class PngCanvas;

class MenuIcon {
public:
    enum class Game { Zombies, Garage };

    static constexpr int kSmallest = 16;    // pixels a side: the menu's smallest icon
    static constexpr int kLargest = 1024;

    // The icon of `game`, `size` pixels square (clamped to kSmallest..kLargest), as PNG bytes
    // with a see-through background; nullopt when it could not be encoded.
    static std::optional<std::string> Png(Game game, int size);
    // The same picture as RGBA bytes (not premultiplied), row by row from the top: the
    // window's own icon, for the task bar and the window switcher.
    static std::vector<uint8_t> Rgba(Game game, int size);
    // The icon of `game` drawn over a square page (its width is the side).
    static void Draw(Game game, PngCanvas& page);

private:
    static void DrawZombies(PngCanvas& page);
    static void DrawGarage(PngCanvas& page);
};
