#pragma once
// The controls as bound now, one row a control: what it does, its key, its gamepad button. The
// F1 overlay and the settings screen draw the same sheet. Rows are sized to fit the sheet's
// rect (never taller than `maxRowPixels`), so the list stays inside its panel at any window size.
#include "platform/ui/Rect.h"

class UiLook;

class BindingsSheet {
public:
    static int Rows();  // the heading included
    static void Paint(const UiLook& look, const Rect& area, float maxRowPixels);
};
