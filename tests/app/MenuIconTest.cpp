/*
 * Checks the menu icons of both games, as encoded PNG bytes and as pixels. The PNG tests read the
 * picture's side back out of the file header, so no decoder is needed. The pixel tests draw the
 * same picture on a canvas and sample it at fractions of its side, which lets one check serve
 * several sizes. The raw RGBA bytes are then held against that canvas, tying the two forms
 * together.
 */
#include <gtest/gtest.h>

#include "app/session/MenuIcon.h"
#include "platform/plot/PngCanvas.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace {

// Going through unsigned char keeps a byte of 0x80 or more from being sign-extended over the
// higher bytes. The bytes 0, 0, 2, 0 give 2 * 256 = 512.
uint32_t BigEndian(const std::string& bytes, size_t at) {
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    return v;
}

struct Drawn {
    explicit Drawn(MenuIcon::Game game, int side) : page(side, side, Color::clear()) { MenuIcon::Draw(game, page); }
    // The pixel at a fraction of the side from the top left.
    Color At(double u, double v) const {
        // The page is square, so the width scales both axes. The product is cut down to a whole
        // pixel: 0.99 of 16 is pixel 15, while a fraction of 1 would fall one past the edge.
        return page.At(static_cast<int>(u * page.width()), static_cast<int>(v * page.width()));
    }
    PngCanvas page;
};

bool Reddish(const Color& c) { return c.r > 0.5f && c.g < 0.2f && c.b < 0.2f; }

}  // namespace

TEST(MenuIcon, EachSizeTheMenuAsksForIsAPngOfThatSide) {
    for (MenuIcon::Game game : {MenuIcon::Game::Zombies, MenuIcon::Game::Garage}) {
        for (int side : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
            const std::optional<std::string> png = MenuIcon::Png(game, side);
            ASSERT_TRUE(png) << side;
            EXPECT_EQ(png->substr(1, 3), "PNG");
            // A PNG has 8 signature bytes, then the header chunk's 4-byte length and 4-byte type,
            // so the width starts at byte 16 and the height at 20.
            EXPECT_EQ(BigEndian(*png, 16), static_cast<uint32_t>(side));
            EXPECT_EQ(BigEndian(*png, 20), static_cast<uint32_t>(side));
        }
    }
}

TEST(MenuIcon, ASideOutOfRangeIsClampedToTheNearestSizeDrawn) {
    EXPECT_EQ(BigEndian(*MenuIcon::Png(MenuIcon::Game::Zombies, 2), 16), 16u);
    EXPECT_EQ(BigEndian(*MenuIcon::Png(MenuIcon::Game::Garage, 5000), 16), 1024u);
}

TEST(MenuIcon, TheTileIsOpaqueAndItsCornersStaySeeThrough) {
    for (MenuIcon::Game game : {MenuIcon::Game::Zombies, MenuIcon::Game::Garage}) {
        for (int side : {16, 256}) {
            const Drawn icon(game, side);
            EXPECT_EQ(icon.At(0, 0).a, 0) << side;
            EXPECT_EQ(icon.At(0.99, 0.99).a, 0) << side;
            EXPECT_EQ(icon.At(0.5, 0.5).a, 1) << side;
            EXPECT_EQ(icon.At(0.5, 0.1).a, 1) << side;
        }
    }
}

TEST(MenuIcon, TheZombieGameShowsTheMoonAndTheGarageARedCar) {
    const Drawn zombies(MenuIcon::Game::Zombies, 256);
    const Color moon = zombies.At(0.74, 0.20);
    EXPECT_GT(moon.r, 0.85f);
    EXPECT_GT(moon.g, 0.85f);
    const Color eye = zombies.At(0.36, 0.35);
    EXPECT_TRUE(Reddish(eye)) << eye;
    const Drawn garage(MenuIcon::Game::Garage, 256);
    EXPECT_TRUE(Reddish(garage.At(0.15, 0.70))) << garage.At(0.15, 0.70);
    // The spot that is red in the garage must not be red here, or the check above could not tell
    // the two pictures apart.
    EXPECT_FALSE(Reddish(zombies.At(0.15, 0.70)));
    EXPECT_NE(*MenuIcon::Png(MenuIcon::Game::Zombies, 64), *MenuIcon::Png(MenuIcon::Game::Garage, 64));
    // Two separate drawings must match byte for byte, so nothing that varies between calls may
    // enter the picture.
    EXPECT_EQ(*MenuIcon::Png(MenuIcon::Game::Garage, 64), *MenuIcon::Png(MenuIcon::Game::Garage, 64));
}

TEST(MenuIcon, TheWindowsIconBytesAreThePictureRowByRow) {
    const int side = 32;
    const std::vector<uint8_t> rgba = MenuIcon::Rgba(MenuIcon::Game::Garage, side);
    ASSERT_EQ(rgba.size(), static_cast<size_t>(side * side * 4));
    const Drawn icon(MenuIcon::Game::Garage, side);
    for (auto [x, y] : {std::pair{0, 0}, std::pair{16, 16}, std::pair{5, 22}, std::pair{31, 3}}) {
        const Color c = icon.page.At(x, y);
        // Rows run from the top with four bytes a pixel: x 5, y 22 at side 32 starts at (22 * 32 +
        // 5) * 4 = 2836.
        const size_t at = (static_cast<size_t>(y) * side + x) * 4;
        // A difference of 1 is allowed because a colour fraction times 255 is seldom whole and may
        // be rounded either way.
        EXPECT_NEAR(rgba[at + 0], c.r * 255, 1) << x << ',' << y;
        EXPECT_NEAR(rgba[at + 1], c.g * 255, 1) << x << ',' << y;
        EXPECT_NEAR(rgba[at + 2], c.b * 255, 1) << x << ',' << y;
        EXPECT_NEAR(rgba[at + 3], c.a * 255, 1) << x << ',' << y;
    }
    EXPECT_EQ(rgba[3], 0);                                    // a clear corner
    EXPECT_EQ(rgba[(16 * side + 16) * 4 + 3], 255);           // an opaque middle
    // The raw bytes follow the same lower limit as the PNG: a side of 1 is drawn at 16.
    EXPECT_EQ(MenuIcon::Rgba(MenuIcon::Game::Zombies, 1).size(), 16u * 16 * 4);
}
