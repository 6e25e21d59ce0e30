// What UrlOpener accepts and how it shows a refused address: one text for the desktop and the
// browser builds, which both compile this file beside their own UrlOpener.cpp.
#include "platform/os/UrlOpener.h"

#include "platform/log/Debug.h"

#include <cstdio>

namespace {

constexpr std::string_view kScheme = "https://";

}  // namespace

bool UrlOpener::IsAcceptable(std::string_view address) {
    if (!address.starts_with(kScheme) || address.size() == kScheme.size()) return false;
    for (unsigned char c : address)
        if (c < 0x20 || c == 0x7f) return false;
    return true;
}

std::string UrlOpener::Printable(std::string_view text) {
    std::string out;
    for (unsigned char c : text) {
        if (c < 0x20 || c == 0x7f) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
            out += escaped;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

void UrlOpener::LogRefused(std::string_view address) {
    Debug::LogError("Refused to open \"" + Printable(address) +
                    "\": only https:// addresses without control characters are opened.");
}
