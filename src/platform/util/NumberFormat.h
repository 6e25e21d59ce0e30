#pragma once
// Number texts as the HUD shows them.
#include <cstdint>
#include <string>

// Whole number with a comma every three digits: 1234567 -> "1,234,567", -1500 -> "-1,500".
std::string FormatN0(int64_t value);
// A float rounded half-to-even first, then as FormatN0; beyond the 64-bit range it shows the
// nearest limit, and NaN shows "NaN".
std::string FormatN0(double value);
