#pragma once
// Installs settings with this palette for one test and gives the previous settings back after.
#include "platform/store/Settings.h"

#include <string>

class PaletteScope {
public:
    explicit PaletteScope(const std::string& palette) : before_(Settings::Current()) {
        Settings changed = before_;
        changed.palette = palette;
        Settings::SetCurrent(changed);
    }
    ~PaletteScope() { Settings::SetCurrent(before_); }
    PaletteScope(const PaletteScope&) = delete;
    PaletteScope& operator=(const PaletteScope&) = delete;

private:
    Settings before_;
};
