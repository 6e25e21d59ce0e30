// The page draws no charts: the report is a command-line tool, and Cairo is not in the
// browser build. The canvas keeps its size and says, through Png(), that it has no picture.
#include "platform/plot/PngCanvas.h"

#include <algorithm>

struct PngCanvas::Surface {};

PngCanvas::PngCanvas(int width, int height, const Color&) : width_(std::max(1, width)), height_(std::max(1, height)) {}
PngCanvas::~PngCanvas() = default;

void PngCanvas::FillRect(double, double, double, double, const Color&) {}
void PngCanvas::StrokeRect(double, double, double, double, const Color&, double) {}
void PngCanvas::FillRoundedRect(double, double, double, double, double, const Color&) {}
void PngCanvas::FillPolygon(const std::vector<Point>&, const Color&) {}
void PngCanvas::Line(Point, Point, const Color&, double, bool) {}
void PngCanvas::Polyline(const std::vector<Point>&, const Color&, double) {}
void PngCanvas::FillCircle(Point, double, const Color&) {}
void PngCanvas::StrokeCircle(Point, double, const Color&, double) {}
void PngCanvas::Text(Point, std::string_view, const TextStyle&) {}
double PngCanvas::TextWidth(std::string_view text, double size, bool) const {
    return static_cast<double>(text.size()) * size * 0.55;
}
Color PngCanvas::At(int, int) const { return Color(0, 0, 0, 0); }  // clear: nothing is drawn
std::optional<std::string> PngCanvas::Png() const { return std::nullopt; }
