/*
 * Renders a balance report as one PNG: a title block, a bar panel for survival and a line panel
 * for median money. Png fixes the two plotting rectangles, and both panels take their horizontal
 * positions from NightX, so a night sits at the same x in each. Pixel y grows downwards, so a
 * value v on a scale ending at top lands at panel.top + height * (1 - v / top). Later drawing
 * covers earlier drawing, which is why each panel lays its value grid before its data.
 */
#include "app/report/ReportChart.h"

#include "platform/plot/PngCanvas.h"
#include "platform/util/NumberFormat.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <sstream>

namespace {

const Color kInk(0.13f, 0.14f, 0.16f);
const Color kMuted(0.42f, 0.44f, 0.48f);
const Color kGrid(0.88f, 0.89f, 0.91f);
const Color kSurvived(0.22f, 0.55f, 0.36f);
const Color kLost(0.85f, 0.33f, 0.27f);
const Color kMoney(0.85f, 0.6f, 0.1f);

constexpr double kLeftMargin = 110;
constexpr double kRightMargin = 40;

PngCanvas::TextStyle Style(double size, const Color& color, PngCanvas::Align align = PngCanvas::Align::Left,
                           bool bold = false, double angle = 0) {
    return {.size = size, .color = color, .align = align, .bold = bold, .angle = angle};
}

// Whole numbers with thousands commas, otherwise one decimal.
std::string Tick(double v) {
    // The tolerance lets a value that repeated adding left a hair off a whole number still print
    // as one; 0.5 takes the other path and prints as "0.5".
    if (std::fabs(v - std::round(v)) < 1e-9) return FormatN0(static_cast<int64_t>(std::llround(v)));
    std::ostringstream s;
    s << std::fixed << std::setprecision(1) << v;
    return s.str();
}

}  // namespace

double ReportChart::NiceStep(double top, int count) {
    // Written as a negation so that NaN is caught too. The step is then 1, which keeps loops that
    // add it moving.
    if (!(top > 0) || count < 1) return 1;
    const double raw = top / count;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    // For top 930 and count 5, raw is 186 and power is 100. 1 * 100 is too small and 2 * 100 is
    // enough, so the step is 200.
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (raw <= m * power * (1 + 1e-9)) return m * power;
    // raw / power is below 10 by construction, so the loop normally returns first; this covers a
    // rounding slip in the logarithm or the power.
    return 10 * power;
}

double ReportChart::NightX(const Panel& panel, int night, int nights) {
    const double slot = panel.width / std::max(1, nights);
    // Nights count from 1, so taking off 0.5 gives the middle of the slot. With a width of 1050
    // and 10 nights a slot is 105 wide and night 1 sits 52.5 pixels in.
    return panel.left + slot * (night - 0.5);
}

std::optional<std::string> ReportChart::Png(const BalanceReport& report) {
    PngCanvas page(kWidth, kHeight);
    DrawTitle(page, report);
    const double width = kWidth - kLeftMargin - kRightMargin;
    // The panels cover y 155 to 405 and 545 to 795. The gap between them has to hold the upper
    // panel's night labels, down to 455, and the lower panel's heading at 527.
    DrawSurvival(page, Panel{kLeftMargin, 155, width, 250}, report);
    DrawMoney(page, Panel{kLeftMargin, 545, width, 250}, report);
    return page.Png();
}

void ReportChart::DrawTitle(PngCanvas& page, const BalanceReport& report) {
    page.Text({kLeftMargin, 48}, "Night Siege balance report", Style(30, kInk, PngCanvas::Align::Left, true));
    const size_t runs = report.runs.size();
    std::string sub = std::to_string(runs) + " autopilot run" + (runs == 1 ? "" : "s") + " from a fresh store, up to " +
                      std::to_string(report.nights) + " night" + (report.nights == 1 ? "" : "s") + " each";
    // An empty list has no front or back to read. The range names the first and last run as
    // listed, not the smallest and largest seed.
    if (runs > 0)
        sub += " (seeds " + std::to_string(report.runs.front().seed) + " to " + std::to_string(report.runs.back().seed) + ")";
    page.Text({kLeftMargin, 82}, sub, Style(17, kMuted));
}

void ReportChart::DrawSurvival(PngCanvas& page, const Panel& panel, const BalanceReport& report) {
    page.Text({panel.left, panel.top - 18}, "Runs that survived the night", Style(20, kInk, PngCanvas::Align::Left, true));
    DrawValueAxis(page, panel, 100, 25, " %", "Survived (%)");
    // The legend, right-aligned above the panel.
    const double legendY = panel.top - 24;
    // The legend is laid out from right to left, so the first entry in the list ends up rightmost.
    // Each entry moves x by its text width, then to its colour box, then past a gap.
    double x = panel.left + panel.width;
    for (const auto& [label, color] : {std::pair{"did not survive it", Color::Lerp(kLost, Color::white(), 0.72f)},
                                       std::pair{"survived", kSurvived}}) {
        x -= page.TextWidth(label, 15, false);
        page.Text({x, legendY + 6}, label, Style(15, kMuted));
        x -= 26;
        page.FillRect(x, legendY - 8, 18, 18, color);
        x -= 24;
    }
    const int nights = report.nights;
    const double slot = panel.width / std::max(1, nights);
    // A bar takes 62% of its slot, up to 90 pixels: 10 nights give 65.1, while 5 nights would give
    // 130.2 and are capped.
    const double bar = std::min(slot * 0.62, 90.0);
    for (const BalanceReport::Night& n : report.byNight) {
        const double x = NightX(panel, n.night, nights) - bar / 2;
        // survival is a share from 0 to 1. At 0.8 on a panel 250 high, the red part takes the top
        // 50 pixels and the green one the 200 below.
        const double lost = panel.height * (1 - n.survival);
        // The whole slot is the runs; the green part survived, the pale red part did not.
        page.FillRect(x, panel.top, bar, lost, Color::Lerp(kLost, Color::white(), 0.72f));
        page.FillRect(x, panel.top + lost, bar, panel.height - lost, kSurvived);
        // The share on the bar, while it fits there; the axis tells it otherwise.
        const std::string label = std::to_string(static_cast<int>(std::lround(n.survival * 100))) + "%";
        const double size = slot > 60 ? 15 : 12;
        if (page.TextWidth(label, size, true) > slot - 4) continue;
        // At 12% the green part is only 30 pixels high, too little for a label set 22 pixels down
        // in it. The label then goes just above the green, in dark ink on the pale red.
        const bool inside = n.survival > 0.12;
        page.Text({x + bar / 2, inside ? panel.top + lost + 22 : panel.top + lost - 8}, label,
                  Style(size, inside ? Color::white() : kInk, PngCanvas::Align::Centre, true));
    }
    DrawNightAxis(page, panel, nights);
}

void ReportChart::DrawMoney(PngCanvas& page, const Panel& panel, const BalanceReport& report) {
    page.Text({panel.left, panel.top - 18}, "Median money at dawn (runs that survived)",
              Style(20, kInk, PngCanvas::Align::Left, true));
    double most = 0;
    for (const BalanceReport::Night& n : report.byNight) most = std::max(most, n.medianMoney.value_or(0));
    const double step = NiceStep(std::max(most, 1.0), 5);
    // Rounds up to a whole number of steps: 930 with step 200 gives 1000. If no night has money,
    // the step is 0.2 and so is top, which keeps the divisions by top valid.
    const double top = std::max(step, std::ceil(most / step) * step);
    DrawValueAxis(page, panel, top, step, "", "Money at dawn");
    std::vector<PngCanvas::Point> run;  // consecutive nights with a median; a night nobody survived breaks the line
    auto flush = [&] {
        page.Polyline(run, kMoney, 3.5);
        run.clear();
    };
    std::vector<PngCanvas::Point> points;
    for (const BalanceReport::Night& n : report.byNight) {
        if (!n.medianMoney) {
            flush();
            continue;
        }
        const PngCanvas::Point p{NightX(panel, n.night, report.nights),
                                 panel.top + panel.height * (1 - *n.medianMoney / top)};
        run.push_back(p);
        // run is emptied at every gap, while points keeps all of them, so that the dots can be
        // drawn after the lines and lie on top.
        points.push_back(p);
    }
    // The last stretch has no gap after it to trigger the drawing.
    flush();
    const double dot = report.nights <= 40 ? 6 : 3.5;
    for (const PngCanvas::Point& p : points) {
        page.FillCircle(p, dot, kMoney);
        page.StrokeCircle(p, dot, Color::white(), dot / 3);
    }
    DrawNightAxis(page, panel, report.nights);
    if (report.nights > 20) return;  // beyond that the values crowd each other; the axis tells them
    for (const BalanceReport::Night& n : report.byNight) {
        if (!n.medianMoney) continue;
        const double x = NightX(panel, n.night, report.nights);
        const double y = panel.top + panel.height * (1 - *n.medianMoney / top);
        // Rounded half to even, as the game rounds and as report.md shows it.
        page.Text({x, y - 14}, Tick(std::nearbyint(*n.medianMoney)), Style(14, kInk, PngCanvas::Align::Centre));
    }
}

void ReportChart::DrawValueAxis(PngCanvas& page, const Panel& panel, double top, double step, const std::string& unit,
                                const std::string& title) {
    // The tolerance keeps the topmost line when adding steps overshoots top slightly. The step
    // must be above zero or the loop would not end.
    for (double v = 0; v <= top * (1 + 1e-9); v += step) {
        const double y = panel.top + panel.height * (1 - v / top);
        page.Line({panel.left, y}, {panel.left + panel.width, y}, v == 0 ? kInk : kGrid, v == 0 ? 2 : 1);
        page.Text({panel.left - 12, y + 5}, Tick(v) + unit, Style(14, kMuted, PngCanvas::Align::Right));
    }
    page.Line({panel.left, panel.top}, {panel.left, panel.top + panel.height}, kInk, 2);
    page.Text({panel.left - 78, panel.top + panel.height / 2}, title,
              Style(16, kInk, PngCanvas::Align::Centre, false, 90));
}

void ReportChart::DrawNightAxis(PngCanvas& page, const Panel& panel, int nights) {
    const double bottom = panel.top + panel.height;
    // Every night is labelled while there is room; beyond that every second, fifth, tenth...
    const int every = nights <= 25 ? 1 : static_cast<int>(NiceStep(nights, 20));
    for (int n = 1; n <= nights; ++n) {
        const double x = NightX(panel, n, nights);
        page.Line({x, bottom}, {x, bottom + 6}, kInk, 1.5);
        // For 60 nights NiceStep(60, 20) gives 5, so 5, 10, 15 and so on are labelled, while each
        // night keeps its tick mark. Above 25 nights the step is at least 2 and whole, so the cast
        // loses nothing.
        if (n % every == 0) page.Text({x, bottom + 24}, std::to_string(n), Style(14, kMuted, PngCanvas::Align::Centre));
    }
    page.Text({panel.left + panel.width / 2, bottom + 50}, "Night", Style(16, kInk, PngCanvas::Align::Centre));
}
