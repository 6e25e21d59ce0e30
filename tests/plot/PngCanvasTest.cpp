/*
 * Draws on small in-memory pages and checks them in two ways: through the bytes of the encoded
 * PNG, and through single pixels read back with At. The encoding tests read the header by fixed
 * offsets and compare whole files for equality. The pixel tests mostly start from a clear page, so
 * that an alpha of 0 proves a shape did not touch that spot.
 */
#include <gtest/gtest.h>

#include "platform/plot/PngCanvas.h"

#include <cstdint>

namespace {

uint32_t BigEndian(const std::string& bytes, size_t at) {
    uint32_t v = 0;
    // The cast keeps a byte of 0x80 or more from being sign-extended, which would set all the
    // higher bits of v. The bytes 00 00 01 40 give (1 << 8) | 0x40 = 320.
    for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    return v;
}

}  // namespace

TEST(PngCanvasHello, DrawsAndEncodesAPngOfItsSize) {
    PngCanvas page(320, 200);
    page.FillRect(10, 10, 100, 50, Color(0.2f, 0.5f, 0.3f));
    page.Line({0, 0}, {320, 200}, Color::black(), 2, true);
    page.Polyline({{10, 190}, {100, 120}, {200, 150}}, Color::red(), 3);
    page.FillCircle({160, 100}, 8, Color::blue());
    page.Text({160, 30}, "Night 1", {.size = 18, .align = PngCanvas::Align::Centre, .bold = true});
    page.Text({20, 150}, "Money", {.size = 14, .angle = 90});
    const std::optional<std::string> png = page.Png();
    ASSERT_TRUE(png);
    // The signature (8 bytes) and the whole IHDR chunk (4 + 4 + 13 + 4) take 33 bytes, so past
    // this check the fixed offsets below are in range.
    ASSERT_GT(png->size(), 33u);
    EXPECT_EQ(png->substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    EXPECT_EQ(png->substr(12, 4), "IHDR");
    EXPECT_EQ(BigEndian(*png, 16), 320u);
    EXPECT_EQ(BigEndian(*png, 20), 200u);
}

TEST(PngCanvas, TextWidthGrowsWithTheTextAndTheSize) {
    PngCanvas page(10, 10);
    const double one = page.TextWidth("Night", 14, false);
    EXPECT_GT(one, 10);
    EXPECT_GT(page.TextWidth("Night Night", 14, false), one * 1.8);
    EXPECT_NEAR(page.TextWidth("Night", 28, false), one * 2, one * 0.15);
    EXPECT_GE(page.TextWidth("Night", 14, true), one);
    EXPECT_EQ(page.TextWidth("", 14, false), 0);
}

TEST(PngCanvas, ADrawingChangesTheBytesAndTheSameDrawingGivesTheSameBytes) {
    auto draw = [](bool mark) {
        PngCanvas page(64, 64);
        if (mark) page.FillRect(8, 8, 16, 16, Color::black());
        return *page.Png();
    };
    EXPECT_EQ(draw(true), draw(true));
    EXPECT_NE(draw(true), draw(false));
}

TEST(PngCanvas, AClearPageStaysSeeThroughWhereNothingIsDrawn) {
    PngCanvas page(32, 32, Color::clear());
    page.FillRect(8, 8, 8, 8, Color(0.2f, 0.4f, 0.6f));
    EXPECT_EQ(page.At(0, 0).a, 0);
    EXPECT_EQ(page.At(31, 31).a, 0);
    const Color inside = page.At(12, 12);
    EXPECT_NEAR(inside.r, 0.2f, 0.01f);
    EXPECT_NEAR(inside.g, 0.4f, 0.01f);
    EXPECT_NEAR(inside.b, 0.6f, 0.01f);
    EXPECT_EQ(inside.a, 1);
    EXPECT_EQ(PngCanvas(4, 4).At(1, 1), Color::white());
    EXPECT_EQ(page.At(-1, 0).a, 0);
    EXPECT_EQ(page.At(0, 32).a, 0);
}

TEST(PngCanvas, AHalfSeeThroughColourKeepsItsAlphaAndHue) {
    PngCanvas page(8, 8, Color(1, 0, 0, 0.5f));
    const Color c = page.At(4, 4);
    EXPECT_NEAR(c.a, 0.5f, 0.01f);
    EXPECT_NEAR(c.r, 1.0f, 0.01f);
    EXPECT_NEAR(c.g, 0.0f, 0.01f);
}

TEST(PngCanvas, APolygonFillsItsInsideOnly) {
    PngCanvas page(40, 40, Color::clear());
    // The slanted edge is x + y = 40: (5, 5) sums to 10 and is filled, (35, 35) sums to 70 and is
    // not.
    page.FillPolygon({{0, 0}, {40, 0}, {0, 40}}, Color::black());  // the upper-left half
    EXPECT_EQ(page.At(5, 5), Color::black());
    EXPECT_EQ(page.At(35, 35).a, 0);
    page.FillPolygon({{30, 30}, {39, 39}}, Color::black());         // two points close nothing
    EXPECT_EQ(page.At(35, 35).a, 0);
}

TEST(PngCanvas, ARoundedRectangleLeavesItsCornersOut) {
    PngCanvas page(40, 40, Color::clear());
    page.FillRoundedRect(0, 0, 40, 40, 12, Color::black());
    EXPECT_EQ(page.At(20, 20), Color::black());
    EXPECT_EQ(page.At(20, 0), Color::black());
    EXPECT_EQ(page.At(0, 0).a, 0);
    EXPECT_EQ(page.At(39, 39).a, 0);
    // A radius past half the side is a circle, not a shape folded over itself.
    PngCanvas round(40, 40, Color::clear());
    round.FillRoundedRect(0, 0, 40, 40, 500, Color::black());
    EXPECT_EQ(round.At(20, 20), Color::black());
    // With the radius held to 20, pixel (3, 3) lies about 23 from the centre and so falls outside
    // the circle.
    EXPECT_EQ(round.At(3, 3).a, 0);
}
