#pragma once
// A picture drawn in code and kept as a PNG: filled and stroked shapes, lines and text on a
// page (white unless told otherwise; a clear page keeps its transparency, as an icon needs),
// in pixels from the top left. The report's charts are drawn on it; what draws
// them never sees the drawing library.
//
//   PngCanvas page(1200, 700);
//   page.Line(80, 600, 1150, 600, Color::black(), 2);
//   page.Text(600, 40, "Survival by night", 28, Color::black(), PngCanvas::Align::Centre, true);
//   std::optional<std::string> png = page.Png();
#include "platform/util/Color.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class PngCanvas {
public:
    struct Point {
        double x = 0, y = 0;
    };
    enum class Align { Left, Centre, Right };  // where x lies on the text's width
    struct TextStyle {
        double size = 14;        // pixels, the font's em size
        Color color = Color::black();
        Align align = Align::Left;
        bool bold = false;
        double angle = 0;        // degrees counter-clockwise about (x, y); 90 reads upwards, as a y-axis title
    };

    // A page of width x height pixels (each at least 1) in `page`'s colour, alpha included.
    PngCanvas(int width, int height, const Color& page = Color::white());
    ~PngCanvas();
    PngCanvas(const PngCanvas&) = delete;
    PngCanvas& operator=(const PngCanvas&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }

    void FillRect(double x, double y, double w, double h, const Color& color);
    void StrokeRect(double x, double y, double w, double h, const Color& color, double lineWidth);
    // A rectangle with corners rounded by `radius` pixels (clamped to half the shorter side).
    void FillRoundedRect(double x, double y, double w, double h, double radius, const Color& color);
    // The closed outline through the points in order (none drawn for fewer than three).
    void FillPolygon(const std::vector<Point>& points, const Color& color);
    // A straight line; dashed draws dashes of about four line widths.
    void Line(Point from, Point to, const Color& color, double lineWidth, bool dashed = false);
    // Connected segments through the points in order (none drawn for fewer than two).
    void Polyline(const std::vector<Point>& points, const Color& color, double lineWidth);
    void FillCircle(Point centre, double radius, const Color& color);
    void StrokeCircle(Point centre, double radius, const Color& color, double lineWidth);
    // Text whose baseline passes through (x, y), in the sans-serif face of the system.
    void Text(Point at, std::string_view text, const TextStyle& style);
    // Width in pixels that Text would give the text, unrotated.
    double TextWidth(std::string_view text, double size, bool bold) const;

    // The colour of the pixel at column x, row y (not premultiplied); clear outside the page.
    Color At(int x, int y) const;

    // The page encoded as PNG bytes; nullopt when the encoder fails.
    std::optional<std::string> Png() const;

private:
    struct Surface;
    int width_ = 1;
    int height_ = 1;
    std::unique_ptr<Surface> surface_;
};
