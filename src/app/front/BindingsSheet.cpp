/*
 * Lays the controls out as a three-column table, top to bottom: a heading, two fixed rows, a row
 * for each entry of the bindings table, then two more fixed rows. Paint divides the area's height
 * by Rows, so a row added here must be counted there too, or the last one falls below the area.
 */
#include "app/front/BindingsSheet.h"

#include "app/front/KeyBindings.h"
#include "app/front/KeyNames.h"
#include "app/front/UiLook.h"

#include <algorithm>
#include <string>

namespace {

// The fixed controls around the table's: movement, aiming, pause and walking the buttons.
constexpr int kFixedRows = 4;

}  // namespace

int BindingsSheet::Rows() { return static_cast<int>(KeyBindings::Table().size()) + kFixedRows + 1; }

void BindingsSheet::Paint(const UiLook& look, const Rect& area, float maxRowPixels) {
    const float line = std::min(maxRowPixels, area.height / static_cast<float>(Rows()));
    const float text = line * 0.68f;
    // Rects are placed by their lower edge with y pointing up, so the first row sits one line
    // below the top and each later one a line lower.
    float y = area.yMax() - line;
    auto row = [&](std::string_view what, const std::string& key, const std::string& pad, bool heading) {
        const Color ink = heading ? Color(1, 1, 1, 0.6f) : Color(1, 1, 1, 0.9f);
        // Each cell on one line: a long one is set smaller rather than wrapped into the next row.
        auto cell = [&](float from, float share, std::string_view s, const Color& c) {
            const float w = area.width * share;
            look.Label({area.x + area.width * from, y, w, line}, s, look.FitPixels(s, text, w), c, TextAnchor::MiddleLeft,
                       false);
        };
        cell(0, 0.54f, what, ink);
        cell(0.55f, 0.25f, key, heading ? ink : Color(1, 0.84f, 0.3f));
        cell(0.81f, 0.19f, pad, heading ? ink : Color(0.5f, 0.85f, 1));
        y -= line;
    };
    row("Control", "Key", "Gamepad", true);
    row("move", "WASD, arrows", "left stick", false);
    row("aim (when shown)", "", "right stick", false);
    for (const KeyBinding& b : KeyBindings::Table()) row(b.what, KeyNames::Name(b.key), KeyNames::PadCap(b.pad), false);
    row("pause", "Esc", "Start", false);
    row("walk the buttons", "Tab, arrows", "D-pad", false);
}
