// Included before every source of the browser build: what emscripten 3.1.6's libc++ 13 lacks of
// the C++20 library the game uses, with the native build's behaviour. Nothing here is compiled
// natively.
#pragma once
#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <limits>
#include <string>
#include <system_error>
#include <type_traits>
#include <version>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
namespace std {

// Fills gaps in an older libc++ by adding bit_cast, a range-based find and the floating-point
// overloads of to_chars and from_chars to namespace std. The four overloads at the end only
// forward to the two templates in web_compat, which build on snprintf and strtod or strtof. Both
// report through an error code and the returned pointer and do not throw on bad input themselves.
// The whole block sits behind the library version check, so a newer libc++ keeps its own
// definitions.
template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
    static_assert(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> && is_trivially_copyable_v<From>);
    return __builtin_bit_cast(To, from);
}

namespace ranges {
// An object rather than a function, so it is called as ranges::find(range, value). It takes a
// whole range only, with no iterator pair or projection, and gives the range's end when nothing
// matches.
struct FindFunction {
    template <class Range, class Value>
    auto operator()(Range&& range, const Value& value) const {
        return std::find(std::begin(range), std::end(range), value);
    }
};
inline constexpr FindFunction find{};
}  // namespace ranges

}  // namespace std

namespace web_compat {

// The shortest text that reads back as the same value, chosen as std::to_chars does: the
// scientific form when it is shorter than the fixed one, else the fixed one.
template <class Real>
std::to_chars_result ShortestChars(char* first, char* last, Real value) {
    std::array<char, 64> text{};
    int length = 0;
    // NaN, infinity and zero are settled first: NaN never equals itself, so the round-trip test
    // below could not succeed, and infinity prints without the 'e' the splitter looks for.
    if (std::isnan(value)) {
        length = std::snprintf(text.data(), text.size(), "%s", std::signbit(value) ? "-nan" : "nan");
    } else if (std::isinf(value)) {
        length = std::snprintf(text.data(), text.size(), "%s", value < 0 ? "-inf" : "inf");
    } else if (value == 0) {
        length = std::snprintf(text.data(), text.size(), "%s", std::signbit(value) ? "-0" : "0");
    } else {
        // The fewest significant digits that round-trip.
        constexpr int kMost = std::numeric_limits<Real>::max_digits10;
        std::array<char, 48> sci{};
        // At max_digits10 digits (9 for float, 17 for double) the text reads back exactly, so sci
        // is usable even when the loop runs to its end. 0.1f stops at one digit, "1e-01".
        for (int digits = 1; digits <= kMost; ++digits) {
            std::snprintf(sci.data(), sci.size(), "%.*e", digits - 1, static_cast<double>(value));
            const Real back = std::is_same_v<Real, float> ? static_cast<Real>(std::strtof(sci.data(), nullptr))
                                                          : static_cast<Real>(std::strtod(sci.data(), nullptr));
            if (back == value) break;
        }
        // sci is "-d.ddde±XX": split into sign, digits and exponent.
        const char* p = sci.data();
        std::string sign, digits;
        if (*p == '-') sign = "-", ++p;
        for (; *p && *p != 'e'; ++p)
            if (*p != '.') digits += *p;
        const int exponent = std::atoi(p + 1);
        const int count = static_cast<int>(digits.size());
        // Scientific: d[.ddd]e±XX with at least two exponent digits.
        std::array<char, 16> exp{};
        std::snprintf(exp.data(), exp.size(), "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
        std::string scientific = sign + digits.substr(0, 1) + (count > 1 ? "." + digits.substr(1) : "") + exp.data();
        std::string fixed = sign;
        // The point falls after digit exponent + 1. Digits "15" with exponent 3 get two zeros,
        // "1500"; "125" with exponent 1 splits into "12.5"; "25" with exponent -4 gets three
        // leading zeros, "0.00025".
        if (exponent >= count - 1) {
            fixed += digits + std::string(static_cast<size_t>(exponent - count + 1), '0');
        } else if (exponent >= 0) {
            fixed += digits.substr(0, static_cast<size_t>(exponent + 1)) + "." + digits.substr(static_cast<size_t>(exponent + 1));
        } else {
            fixed += "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
        }
        // A tie goes to fixed: 10000 stays "10000" against "1e+04", while 100000 becomes "1e+05".
        // The winner is never longer than the scientific form, so it fits text even when fixed has
        // hundreds of digits.
        const std::string& best = scientific.size() < fixed.size() ? scientific : fixed;
        length = static_cast<int>(best.size());
        std::memcpy(text.data(), best.data(), best.size());
    }
    // Nothing is written when the result does not fit, and no terminating null is added when it
    // does.
    if (last - first < length) return {last, std::errc::value_too_large};
    std::memcpy(first, text.data(), static_cast<size_t>(length));
    return {first + length, std::errc{}};
}

// std::from_chars's rules on top of strtod: no leading blanks or '+', no hexadecimal prefix.
template <class Real>
std::from_chars_result RealFromChars(const char* first, const char* last, Real& value) {
    // strtod needs a terminated string, which the caller's range need not be.
    std::string text(first, last);
    size_t start = text.empty() || text[0] != '-' ? 0 : 1;
    // Letters pass here so that strtod can accept "inf" and "nan"; other words fail below with
    // nothing consumed.
    if (start >= text.size() || !(std::isdigit(static_cast<unsigned char>(text[start])) || text[start] == '.' ||
                                  std::isalpha(static_cast<unsigned char>(text[start]))))
        return {first, std::errc::invalid_argument};
    // Cutting after the zero makes "0x1F" read as 0, with the returned pointer at the 'x'.
    if (text.size() > start + 1 && text[start] == '0' && (text[start + 1] == 'x' || text[start + 1] == 'X'))
        text.resize(start + 1);
    errno = 0;
    char* end = nullptr;
    const double parsed = std::strtod(text.c_str(), &end);
    const auto used = end - text.c_str();
    if (used == 0) return {first, std::errc::invalid_argument};
    // A float is also checked against its own range, since 1e39 is finite as a double. On every
    // error return value keeps its old content.
    const bool tooBig = errno == ERANGE || (std::is_same_v<Real, float> && std::isfinite(parsed) &&
                                            std::fabs(parsed) > std::numeric_limits<float>::max());
    if (tooBig) return {first + used, std::errc::result_out_of_range};
    // strtof rounds the decimal text once; narrowing the parsed double would round twice and could
    // differ in the last bit.
    value = static_cast<Real>(std::is_same_v<Real, float> ? std::strtof(text.c_str(), nullptr) : parsed);
    return {first + used, std::errc{}};
}

}  // namespace web_compat

namespace std {
inline to_chars_result to_chars(char* first, char* last, float value) { return web_compat::ShortestChars(first, last, value); }
inline to_chars_result to_chars(char* first, char* last, double value) { return web_compat::ShortestChars(first, last, value); }
inline from_chars_result from_chars(const char* first, const char* last, float& value) {
    return web_compat::RealFromChars(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value) {
    return web_compat::RealFromChars(first, last, value);
}
}  // namespace std
#endif
