/*
 * Paints small country flags into textures, pixel by pixel. Each table row pairs a country code
 * with a function that calls the shape helpers, and Flags runs every row on a fresh texture. Later
 * shapes cover earlier ones, so the order of calls within a row is the layering. Row 0 is the
 * bottom of the flag, which is why edges counted from the top are subtracted from the height.
 * Fixed positions such as the centre at 30, 20 assume a flag of 60 by 40 pixels.
 */
#include "scenes/FlagArt.h"

#include <cmath>

namespace {


// The divisor is a float on purpose: with whole numbers every channel below 255 would become 0.
// Alpha is 1, fully opaque.
Color Rgb(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1}; }

// The colours the flags share.
const Color kWhite = Rgb(255, 255, 255);
const Color kBlack = Rgb(0, 0, 0);
const Color kRed = Rgb(206, 17, 38);
const Color kDarkRed = Rgb(166, 25, 46);
const Color kBlue = Rgb(0, 56, 147);
const Color kSky = Rgb(0, 158, 224);
const Color kNavy = Rgb(0, 36, 125);
const Color kGreen = Rgb(0, 146, 70);
const Color kDarkGreen = Rgb(0, 106, 78);
const Color kGold = Rgb(255, 206, 0);
const Color kYellow = Rgb(252, 209, 22);
const Color kOrange = Rgb(255, 130, 0);

// Bands from top to bottom, each of the given share of the height.
void Rows(Texture2D& c, std::initializer_list<std::pair<Color, int>> bands) {
    // Each lower edge comes from the running sum of shares, not from added-up rounded heights, so
    // bands meet without gaps and the last one ends at row 0. Shares 2, 1, 1 on 40 rows give edges
    // at 20, 10 and 0.
    int total = 0;
    for (const auto& band : bands) total += band.second;
    int top = c.height();
    int used = 0;
    for (const auto& [color, share] : bands) {
        used += share;
        const int bottom = c.height() - c.height() * used / total;
        c.FillRect(0, bottom, c.width(), top - bottom, color);
        top = bottom;
    }
}
// Chosen when the list holds plain colours instead of colour and share pairs. Multiplying before
// dividing spreads the remainder: three bands on 40 rows are 13, 13 and 14 high.
void Rows(Texture2D& c, std::initializer_list<Color> colors) {
    int total = static_cast<int>(colors.size());
    int i = 0;
    for (Color color : colors) {
        const int top = c.height() - c.height() * i / total;
        const int bottom = c.height() - c.height() * (i + 1) / total;
        c.FillRect(0, bottom, c.width(), top - bottom, color);
        ++i;
    }
}
// Bands from the pole side (left) to the fly.
void Columns(Texture2D& c, std::initializer_list<Color> colors) {
    // Same rule across the width: the right edge of one band is computed as the left edge of the
    // next, so no column is left out.
    int total = static_cast<int>(colors.size());
    int i = 0;
    for (Color color : colors) {
        const int left = c.width() * i / total;
        const int right = c.width() * (i + 1) / total;
        c.FillRect(left, 0, right - left, c.height(), color);
        ++i;
    }
}
// The added 0.5 measures from the middle of a pixel, so around a whole-number centre the disc is
// symmetric: with cx 30, columns 29 and 30 are both 0.5 away. The loops visit only the texture's
// own pixels, which cuts off whatever would reach past the edge.
void Disc(Texture2D& c, float cx, float cy, float radius, Color color) {
    for (int y = 0; y < c.height(); ++y) {
        for (int x = 0; x < c.width(); ++x) {
            const float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
            if (dx * dx + dy * dy <= radius * radius) c.SetPixel(x, y, color);
        }
    }
}
// A cross whose upright stands nearer the pole, as the Nordic flags have it.
void NordicCross(Texture2D& c, Color color, int thickness) {
    // On a width of 60 the upright is centred at 18, so a thickness of 6 fills columns 15 to 20.
    // Even thicknesses keep both bars centred, since half of an odd one is rounded down.
    const int x = c.width() * 3 / 10;
    c.FillRect(x - thickness / 2, 0, thickness, c.height(), color);
    c.FillRect(0, c.height() / 2 - thickness / 2, c.width(), thickness, color);
}
// `arm` counts from the centre to the end of a bar, so the cross is twice that across: 24 pixels
// for an arm of 12.
void CentredCross(Texture2D& c, Color color, int arm, int thickness) {
    const int cx = c.width() / 2, cy = c.height() / 2;
    c.FillRect(cx - thickness / 2, cy - arm, thickness, 2 * arm, color);
    c.FillRect(cx - arm, cy - thickness / 2, 2 * arm, thickness, color);
}
// A triangle from the pole side reaching `depth` pixels into the flag.
void HoistTriangle(Texture2D& c, int depth, Color color) {
    for (int y = 0; y < c.height(); ++y) {
        // Runs from nearly 0 at the middle rows to nearly 1 at the top and bottom. With depth 30
        // on 40 rows, row 20 gives 0.025 and a reach of 29, while row 0 gives 0.975 and a reach of
        // 0.
        const float fromMiddle = std::abs(y + 0.5f - c.height() / 2.0f) / (c.height() / 2.0f);
        const int reach = static_cast<int>(depth * (1 - fromMiddle));
        c.FillRect(0, y, reach, 1, color);
    }
}
// A five-pointed star is too fine for 40 pixels; a small diamond reads as one.
void Diamond(Texture2D& c, float cx, float cy, float radius, Color color) {
    // Adding the two distances, where Disc adds their squares, gives straight slanted sides. With
    // radius 4 around 35, 20, row 20 covers columns 31 to 38 and row 23 only 34 and 35.
    for (int y = 0; y < c.height(); ++y) {
        for (int x = 0; x < c.width(); ++x) {
            if (std::abs(x + 0.5f - cx) + std::abs(y + 0.5f - cy) <= radius) c.SetPixel(x, y, color);
        }
    }
}

// `paint` is a plain function pointer, so the lambdas in the table must capture nothing;
// everything they draw with is a constant or the texture passed in.
struct Design {
    const char* code;
    void (*paint)(Texture2D&);
};

// Flags returns its entries in this order and does not check for a repeated code.
const Design kDesigns[] = {
    {"TR", [](Texture2D& c) {
         c.FillRect(0, 0, c.width(), c.height(), Rgb(227, 10, 23));
         Disc(c, 22, 20, 10, kWhite);
         // A red disc laid 2.5 pixels towards the fly covers most of the white one. At mid height
         // the white starts at 12 and the red at 16.5, which leaves a crescent open to the right.
         Disc(c, 24.5f, 20, 8, Rgb(227, 10, 23));
         Diamond(c, 35, 20, 4, kWhite);
     }},
    {"DE", [](Texture2D& c) { Rows(c, {kBlack, Rgb(221, 0, 0), kGold}); }},
    {"NL", [](Texture2D& c) { Rows(c, {Rgb(174, 28, 40), kWhite, Rgb(33, 70, 139)}); }},
    {"RU", [](Texture2D& c) { Rows(c, {kWhite, Rgb(0, 57, 166), Rgb(213, 43, 30)}); }},
    {"AT", [](Texture2D& c) { Rows(c, {Rgb(200, 16, 46), kWhite, Rgb(200, 16, 46)}); }},
    {"HU", [](Texture2D& c) { Rows(c, {Rgb(206, 41, 57), kWhite, Rgb(71, 112, 80)}); }},
    {"BG", [](Texture2D& c) { Rows(c, {kWhite, Rgb(0, 150, 110), Rgb(214, 38, 18)}); }},
    {"EE", [](Texture2D& c) { Rows(c, {Rgb(0, 114, 206), kBlack, kWhite}); }},
    {"LT", [](Texture2D& c) { Rows(c, {Rgb(253, 185, 19), Rgb(0, 106, 68), Rgb(193, 39, 45)}); }},
    {"LU", [](Texture2D& c) { Rows(c, {Rgb(237, 41, 57), kWhite, Rgb(0, 161, 222)}); }},
    {"YE", [](Texture2D& c) { Rows(c, {kRed, kWhite, kBlack}); }},
    {"AM", [](Texture2D& c) { Rows(c, {Rgb(217, 0, 18), Rgb(0, 51, 160), Rgb(242, 168, 0)}); }},
    {"GA", [](Texture2D& c) { Rows(c, {Rgb(0, 158, 96), Rgb(252, 209, 22), Rgb(58, 117, 196)}); }},
    {"SL", [](Texture2D& c) { Rows(c, {Rgb(30, 181, 58), kWhite, Rgb(0, 114, 198)}); }},
    {"CO", [](Texture2D& c) { Rows(c, {{kYellow, 2}, {kBlue, 1}, {kRed, 1}}); }},
    {"UA", [](Texture2D& c) { Rows(c, {Rgb(0, 87, 183), Rgb(255, 215, 0)}); }},
    {"PL", [](Texture2D& c) { Rows(c, {kWhite, Rgb(220, 20, 60)}); }},
    {"ID", [](Texture2D& c) { Rows(c, {Rgb(255, 0, 0), kWhite}); }},
    {"FR", [](Texture2D& c) { Columns(c, {Rgb(0, 85, 164), kWhite, Rgb(239, 65, 53)}); }},
    {"IT", [](Texture2D& c) { Columns(c, {kGreen, kWhite, kRed}); }},
    {"IE", [](Texture2D& c) { Columns(c, {Rgb(22, 155, 98), kWhite, kOrange}); }},
    {"BE", [](Texture2D& c) { Columns(c, {kBlack, Rgb(253, 218, 36), Rgb(239, 51, 64)}); }},
    {"RO", [](Texture2D& c) { Columns(c, {Rgb(0, 43, 127), kYellow, kRed}); }},
    {"NG", [](Texture2D& c) { Columns(c, {Rgb(0, 135, 81), kWhite, Rgb(0, 135, 81)}); }},
    {"ML", [](Texture2D& c) { Columns(c, {Rgb(20, 181, 58), kYellow, kRed}); }},
    {"GN", [](Texture2D& c) { Columns(c, {kRed, kYellow, Rgb(0, 148, 96)}); }},
    {"CI", [](Texture2D& c) { Columns(c, {Rgb(247, 127, 0), kWhite, Rgb(0, 158, 96)}); }},
    {"PE", [](Texture2D& c) { Columns(c, {Rgb(217, 16, 35), kWhite, Rgb(217, 16, 35)}); }},
    {"MX", [](Texture2D& c) {
         Columns(c, {kDarkGreen, kWhite, kRed});
         Disc(c, 30, 20, 4, Rgb(140, 90, 40));  // the eagle, as a brown spot
     }},
    {"JP", [](Texture2D& c) {
         c.FillRect(0, 0, c.width(), c.height(), kWhite);
         Disc(c, 30, 20, 12, Rgb(188, 0, 45));
     }},
    {"BD", [](Texture2D& c) {
         c.FillRect(0, 0, c.width(), c.height(), kDarkGreen);
         // Centred at 27, not 30, so the disc sits slightly towards the pole.
         Disc(c, 27, 20, 12, Rgb(244, 42, 65));
     }},
    {"SE", [](Texture2D& c) {
         c.FillRect(0, 0, c.width(), c.height(), Rgb(0, 106, 167));
         NordicCross(c, Rgb(254, 204, 0), 6);
     }},
    {"DK", [](Texture2D& c) {
         c.FillRect(0, 0, c.width(), c.height(), Rgb(200, 16, 46));
         NordicCross(c, kWhite, 6);
     }},
    {"NO", [](Texture2D& c) {
         c.FillRect(0, 0, c.width(), c.height(), Rgb(186, 12, 47));
         NordicCross(c, kWhite, 8);
         // The thinner cross goes second: columns 16 to 19 over 14 to 21 leave a white rim of 2
         // pixels on each side.
         NordicCross(c, kNavy, 4);
     }},
    {"FI", [](Texture2D& c) {
         c.FillRect(0, 0, c.width(), c.height(), kWhite);
         NordicCross(c, Rgb(0, 47, 108), 8);
     }},
    {"IS", [](Texture2D& c) {
         c.FillRect(0, 0, c.width(), c.height(), Rgb(2, 82, 156));
         NordicCross(c, kWhite, 8);
         NordicCross(c, Rgb(220, 30, 53), 4);
     }},
    {"CH", [](Texture2D& c) {
         c.FillRect(0, 0, c.width(), c.height(), Rgb(218, 41, 28));
         CentredCross(c, kWhite, 12, 8);
     }},
    {"GR", [](Texture2D& c) {
         // 40 / 9 rounds down to 4, yet the stripes' lower edges lie 4 or 5 rows apart; the extra
         // row closes the gaps, and the next stripe paints over any surplus.
         for (int i = 0; i < 9; ++i) c.FillRect(0, c.height() - (i + 1) * c.height() / 9, c.width(), c.height() / 9 + 1,
                                                i % 2 ? kWhite : Rgb(13, 94, 175));
         // Five stripes are 22 rows high, so with a width of 22 the corner field is a square; the
         // two white bars then cross on it.
         c.FillRect(0, c.height() - 5 * c.height() / 9, 22, 5 * c.height() / 9, Rgb(13, 94, 175));
         c.FillRect(9, c.height() - 5 * c.height() / 9, 4, 5 * c.height() / 9, kWhite);
         c.FillRect(0, c.height() - 3 * c.height() / 9 + 1, 22, 4, kWhite);
     }},
    {"US", [](Texture2D& c) {
         for (int i = 0; i < 13; ++i) {
             const int top = c.height() - c.height() * i / 13, bottom = c.height() - c.height() * (i + 1) / 13;
             c.FillRect(0, bottom, c.width(), top - bottom, i % 2 ? kWhite : Rgb(178, 34, 52));
         }
         // The same rounding as for the stripes, so the corner's lower edge, row 19, meets that of
         // the seventh stripe exactly.
         c.FillRect(0, c.height() - 7 * c.height() / 13, 24, 7 * c.height() / 13, Rgb(60, 59, 110));
     }},
    {"CZ", [](Texture2D& c) {
         Rows(c, {kWhite, Rgb(215, 20, 26)});
         // Drawn after the bands, which would otherwise cover it; a depth of 30 takes its tip to
         // the middle of the flag.
         HoistTriangle(c, 30, Rgb(17, 69, 126));
     }},
    {"PH", [](Texture2D& c) {
         Rows(c, {Rgb(0, 56, 168), Rgb(206, 17, 38)});
         HoistTriangle(c, 34, kWhite);
         Disc(c, 9, 20, 3, kYellow);
     }},
    {"AZ", [](Texture2D& c) { Rows(c, {Rgb(0, 181, 226), Rgb(239, 51, 64), Rgb(80, 158, 47)}); }},
    {"SY", [](Texture2D& c) { Rows(c, {kDarkRed, kWhite, kBlack}); }},
    {"IQ", [](Texture2D& c) { Rows(c, {kRed, kWhite, kBlack}); }},
    {"BR", [](Texture2D& c) {
         c.FillRect(0, 0, c.width(), c.height(), Rgb(0, 156, 59));
         // One radius serves both directions, so the shape is as wide as it is high, and 17 out of
         // 20 leaves 3 green rows above and below.
         Diamond(c, 30, 20, 17, Rgb(255, 223, 0));
         Disc(c, 30, 20, 8, Rgb(0, 39, 118));
     }},
};

}  // namespace

// Paints every design again on each call, so the result is worth keeping.
std::vector<CountryFlagManager::CountryFlag> FlagArt::Flags() {
    std::vector<CountryFlagManager::CountryFlag> flags;
    for (const Design& design : kDesigns) {
        auto texture = Texture2D::Create(std::string("flag_") + design.code, kWidth, kHeight, kWhite);
        design.paint(*texture);
        flags.push_back({design.code, texture});
    }
    return flags;
}

TexturePtr FlagArt::DefaultFlag() {
    auto texture = Texture2D::Create("flag_default", kWidth, kHeight, Rgb(120, 124, 130));
    // Insetting by 2 and shrinking by 4 leaves a darker frame 2 pixels wide on all sides.
    texture->FillRect(2, 2, kWidth - 4, kHeight - 4, Rgb(205, 208, 212));
    return texture;
}
