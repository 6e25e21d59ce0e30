/*
 * The double overload rounds and limits its value, then passes it to the integer overload, which
 * groups the digits.
 */
#include "platform/util/NumberFormat.h"

#include <cmath>
#include <limits>

std::string FormatN0(int64_t value) {
    bool negative = value < 0;
    // Negating in unsigned arithmetic also works for the lowest int64_t, whose positive
    // counterpart does not fit in the signed type.
    uint64_t magnitude = negative ? 0ull - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    std::string digits = std::to_string(magnitude);
    std::string out;
    // Size of the short first group: 1234567 has lead 1, so commas go before indexes 1 and 4.
    int lead = static_cast<int>(digits.size() % 3);
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i != 0 && (static_cast<int>(i) - lead) % 3 == 0) out += ',';
        out += digits[i];
    }
    return negative ? "-" + out : out;
}

std::string FormatN0(double value) {
    if (std::isnan(value)) return "NaN";
    double r = std::nearbyint(value);
    // Converting a double beyond the 64-bit range is undefined; show the nearest limit instead.
    if (r >= 9223372036854775808.0) return FormatN0(std::numeric_limits<int64_t>::max());
    if (r < -9223372036854775808.0) return FormatN0(std::numeric_limits<int64_t>::min());
    return FormatN0(static_cast<int64_t>(r));
}
