#pragma once
// The balance report's picture: survival and money by night, two panels over one night axis.
// The upper panel has a bar per night for the share of runs that survived it; the lower one
// the median money at dawn of the runs that did, as a line through a point per night. Drawn
// on a PngCanvas, so nothing here knows the drawing library.
#include "app/report/BalanceReport.h"

#include <optional>
#include <string>
#include <vector>

class PngCanvas;

class ReportChart {
public:
    static constexpr int kWidth = 1200;   // pixels
    static constexpr int kHeight = 900;

    // The PNG bytes of the report's chart; nullopt when it could not be encoded.
    static std::optional<std::string> Png(const BalanceReport& report);

    // Round steps for an axis from 0 to at least `top`: about `count` of them, each 1, 2 or 5
    // times a power of ten. Returns the step; the axis ends at the first multiple >= top.
    static double NiceStep(double top, int count);

private:
    struct Panel {
        double left, top, width, height;  // the plotting area, pixels
    };
    static void DrawTitle(PngCanvas& page, const BalanceReport& report);
    static void DrawSurvival(PngCanvas& page, const Panel& panel, const BalanceReport& report);
    static void DrawMoney(PngCanvas& page, const Panel& panel, const BalanceReport& report);
    static void DrawNightAxis(PngCanvas& page, const Panel& panel, int nights);
    static void DrawValueAxis(PngCanvas& page, const Panel& panel, double top, double step, const std::string& unit,
                              const std::string& title);
    static double NightX(const Panel& panel, int night, int nights);
};
