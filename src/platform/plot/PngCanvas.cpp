/*
 * Draws shapes and text into an in-memory Cairo image, then reads it back as single pixels or as
 * PNG bytes. The constructor creates the image and one drawing context, which the drawing methods
 * share until the destructor frees both. Each drawing method sets its own colour, and a line width
 * or font where it uses one, so callers set up nothing beforehand. Later shapes are painted over
 * earlier ones. Drawing and measuring text choose their font through the same helper, so measured
 * widths match what is drawn.
 */
#include "platform/plot/PngCanvas.h"

#include <cairo-ft.h>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <numbers>

// Holds the handles without freeing them; the canvas's destructor does that. That destructor has
// to be defined where this type is complete, because unique_ptr deletes it there.
struct PngCanvas::Surface {
    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;
};

namespace {

// The faces are read once from the font files the game ships with (fonts-dejavu-core), not
// looked up through the system's font configuration: every machine draws the same letters,
// and nothing is left behind unfreed when the program ends. They live as long as the program.
class Fonts {
public:
    // The static local is built on the first call that needs a font, so a canvas without text
    // never opens the files.
    static const Fonts& Get() {
        static const Fonts fonts;
        return fonts;
    }
    cairo_font_face_t* regular = nullptr;  // null when the file could not be read: the toy face stands in
    cairo_font_face_t* bold = nullptr;

private:
    // If FreeType fails to start, both faces stay null and SetFont falls back for each weight.
    Fonts() {
        if (FT_Init_FreeType(&library_) != 0) return;
        regular = Load(NIGHTSIEGE_FONT_DIR "/DejaVuSans.ttf");
        bold = Load(NIGHTSIEGE_FONT_DIR "/DejaVuSans-Bold.ttf");
    }
    cairo_font_face_t* Load(const char* file) {
        FT_Face face = nullptr;
        if (FT_New_Face(library_, file, 0, &face) != 0) return nullptr;
        // Cairo's face refers to the FreeType face without taking ownership, so the FT_Face and
        // its library must stay open while the Cairo face is in use.
        return cairo_ft_font_face_create_for_ft_face(face, 0);
    }
    FT_Library library_ = nullptr;
};

void SetColor(cairo_t* cr, const Color& c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

void SetFont(cairo_t* cr, double size, bool bold) {
    const Fonts& fonts = Fonts::Get();
    // The fallback is decided per weight: if just the bold file is unreadable, regular text still
    // uses its own file.
    if (cairo_font_face_t* face = bold ? fonts.bold : fonts.regular)
        cairo_set_font_face(cr, face);
    else
        cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL,
                               bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
}

// Cairo hands over the PNG in consecutive chunks, so each is appended to the string passed as
// closure.
cairo_status_t AppendTo(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

PngCanvas::PngCanvas(int width, int height, const Color& page)
    : width_(std::max(1, width)), height_(std::max(1, height)), surface_(std::make_unique<Surface>()) {
    surface_->surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width_, height_);
    surface_->cr = cairo_create(surface_->surface);
    // The page replaces what is there rather than blending over it, so a see-through page stays one.
    cairo_set_operator(surface_->cr, CAIRO_OPERATOR_SOURCE);
    FillRect(0, 0, width_, height_, page);
    // Back to blending: otherwise a half-transparent shape would replace the pixels beneath it
    // instead of tinting them.
    cairo_set_operator(surface_->cr, CAIRO_OPERATOR_OVER);
}

PngCanvas::~PngCanvas() {
    cairo_destroy(surface_->cr);
    cairo_surface_destroy(surface_->surface);
}

void PngCanvas::FillRect(double x, double y, double w, double h, const Color& color) {
    cairo_t* cr = surface_->cr;
    SetColor(cr, color);
    cairo_rectangle(cr, x, y, w, h);
    cairo_fill(cr);
}

// The stroke is centred on the edge, so half its width falls outside the rectangle: a 2 pixel line
// at x = 10 covers 9 to 11.
void PngCanvas::StrokeRect(double x, double y, double w, double h, const Color& color, double lineWidth) {
    cairo_t* cr = surface_->cr;
    SetColor(cr, color);
    cairo_set_line_width(cr, lineWidth);
    cairo_rectangle(cr, x, y, w, h);
    cairo_stroke(cr);
}

void PngCanvas::FillRoundedRect(double x, double y, double w, double h, double radius, const Color& color) {
    cairo_t* cr = surface_->cr;
    // For a 100 x 20 box with radius 50, r becomes 10 and the short ends turn into half circles.
    const double r = std::clamp(radius, 0.0, std::min(w, h) / 2);
    const double quarter = std::numbers::pi / 2;
    SetColor(cr, color);
    cairo_new_sub_path(cr);
    // The arcs run clockwise on screen from the top right corner, since y points down and -quarter
    // is straight up. cairo_arc first draws a line from the current point to its start, which
    // supplies the right, bottom and left sides; closing the path adds the top.
    cairo_arc(cr, x + w - r, y + r, r, -quarter, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, quarter);
    cairo_arc(cr, x + r, y + h - r, r, quarter, 2 * quarter);
    cairo_arc(cr, x + r, y + r, r, 2 * quarter, 3 * quarter);
    cairo_close_path(cr);
    cairo_fill(cr);
}

void PngCanvas::FillPolygon(const std::vector<Point>& points, const Color& color) {
    if (points.size() < 3) return;
    cairo_t* cr = surface_->cr;
    SetColor(cr, color);
    cairo_move_to(cr, points[0].x, points[0].y);
    for (size_t i = 1; i < points.size(); ++i) cairo_line_to(cr, points[i].x, points[i].y);
    cairo_close_path(cr);
    cairo_fill(cr);
}

void PngCanvas::Line(Point from, Point to, const Color& color, double lineWidth, bool dashed) {
    cairo_t* cr = surface_->cr;
    SetColor(cr, color);
    cairo_set_line_width(cr, lineWidth);
    if (dashed) {
        const double dash[] = {lineWidth * 4, lineWidth * 3};
        cairo_set_dash(cr, dash, 2, 0);
    }
    cairo_move_to(cr, from.x, from.y);
    cairo_line_to(cr, to.x, to.y);
    cairo_stroke(cr);
    // Dashing is state of the shared context; left on, it would break up every later stroke.
    cairo_set_dash(cr, nullptr, 0, 0);
}

void PngCanvas::Polyline(const std::vector<Point>& points, const Color& color, double lineWidth) {
    if (points.size() < 2) return;
    cairo_t* cr = surface_->cr;
    SetColor(cr, color);
    cairo_set_line_width(cr, lineWidth);
    // Round joins keep sharp turns in a curve from ending in long mitred spikes.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_move_to(cr, points[0].x, points[0].y);
    for (size_t i = 1; i < points.size(); ++i) cairo_line_to(cr, points[i].x, points[i].y);
    cairo_stroke(cr);
}

void PngCanvas::FillCircle(Point centre, double radius, const Color& color) {
    cairo_t* cr = surface_->cr;
    SetColor(cr, color);
    cairo_new_sub_path(cr);
    cairo_arc(cr, centre.x, centre.y, radius, 0, 2 * std::numbers::pi);
    cairo_fill(cr);
}

void PngCanvas::StrokeCircle(Point centre, double radius, const Color& color, double lineWidth) {
    cairo_t* cr = surface_->cr;
    SetColor(cr, color);
    cairo_set_line_width(cr, lineWidth);
    cairo_new_sub_path(cr);
    cairo_arc(cr, centre.x, centre.y, radius, 0, 2 * std::numbers::pi);
    cairo_stroke(cr);
}

void PngCanvas::Text(Point at, std::string_view text, const TextStyle& style) {
    cairo_t* cr = surface_->cr;
    // Cairo needs a null-terminated string, which a string_view does not promise.
    const std::string s(text);
    SetFont(cr, style.size, style.bold);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, s.c_str(), &extents);
    // How far the text moves back along its baseline: with an advance of 80 pixels, 0 for Left, 40
    // for Centre, 80 for Right.
    const double shift = style.align == Align::Left ? 0 : style.align == Align::Centre ? extents.x_advance / 2
                                                                                       : extents.x_advance;
    cairo_save(cr);
    cairo_translate(cr, at.x, at.y);
    // Cairo's positive angles turn clockwise on screen, hence the minus. Moving the origin to the
    // anchor first makes the text turn about that point, and the shift then follows the rotated
    // baseline.
    cairo_rotate(cr, -style.angle * std::numbers::pi / 180);
    SetColor(cr, style.color);
    cairo_move_to(cr, -shift, 0);
    cairo_show_text(cr, s.c_str());
    cairo_restore(cr);
}

double PngCanvas::TextWidth(std::string_view text, double size, bool bold) const {
    cairo_t* cr = surface_->cr;
    const std::string s(text);
    SetFont(cr, size, bold);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, s.c_str(), &extents);
    // The advance, not the inked width, so trailing spaces count.
    return extents.x_advance;
}

Color PngCanvas::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::clear();
    cairo_surface_flush(surface_->surface);
    // Rows are stepped by the stride, which Cairo chooses and which may exceed width x 4.
    const unsigned char* row = cairo_image_surface_get_data(surface_->surface) +
                               static_cast<size_t>(y) * cairo_image_surface_get_stride(surface_->surface);
    // ARGB32 is one native-endian word a pixel, its colour premultiplied by its alpha.
    uint32_t word = 0;
    std::memcpy(&word, row + static_cast<size_t>(x) * 4, 4);
    const float a = static_cast<float>((word >> 24) & 0xff) / 255;
    auto channel = [&](int shift) {
        // Dividing by alpha undoes the premultiplying: alpha 128 with red stored as 128 gives red
        // 1. Zero alpha would divide by zero, and the cap absorbs rounding.
        return a == 0 ? 0.0f : std::min(1.0f, static_cast<float>((word >> shift) & 0xff) / 255 / a);
    };
    return {channel(16), channel(8), channel(0), a};
}

std::optional<std::string> PngCanvas::Png() const {
    cairo_surface_flush(surface_->surface);
    std::string bytes;
    // Bytes already collected are dropped if encoding fails partway.
    if (cairo_surface_write_to_png_stream(surface_->surface, AppendTo, &bytes) != CAIRO_STATUS_SUCCESS) return std::nullopt;
    return bytes;
}
