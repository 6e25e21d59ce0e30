// The address rules both builds share (UrlOpenerAddress.cpp): what is opened, and how a
// refused address is shown in the log.
#include "platform/os/UrlOpener.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(UrlOpenerAddress, OnlyPlainHttpsAddressesAreAcceptable) {
    struct Case {
        std::string address;
        bool acceptable;
    };
    // The prefix must be lower case, stand at the very start and have something after it; spaces
    // and shell characters may follow, control characters may not. The last case passes a length
    // of 21 so that the string keeps its zero byte: 20 characters of address, then the zero,
    // without the x.
    const Case cases[] = {
        {"https://store.example.com/app/car-garage", true},
        {"https://example.com/a b?c=d&e;f", true},
        {"http://store.example.com/app", false},
        {"HTTPS://store.example.com", false},
        {"-https://store.example.com", false},
        {"--help", false},
        {"https://", false},
        {"", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://example.com/\nsecond-line", false},
        {"https://example.com/\ttab", false},
        {"https://example.com/\x7f", false},
        {std::string("https://example.com/\0x", 21), false},
    };
    for (const Case& c : cases) EXPECT_EQ(UrlOpener::IsAcceptable(c.address), c.acceptable) << c.address;
}

TEST(UrlOpenerAddress, ALoggedAddressShowsItsControlCharactersEscaped) {
    EXPECT_EQ(UrlOpener::Printable("https://example.com/a b"), "https://example.com/a b");
    // Each control byte becomes \x and two hex digits, so a newline, byte 10, shows as \x0a.
    EXPECT_EQ(UrlOpener::Printable("a\nb\tc\x7f"), "a\\x0ab\\x09c\\x7f");
    // The explicit length is needed, as a plain literal would end at the zero byte.
    EXPECT_EQ(UrlOpener::Printable(std::string("x\0y", 3)), "x\\x00y");
    EXPECT_EQ(UrlOpener::Printable("caf\xc3\xa9"), "caf\xc3\xa9") << "UTF-8 is kept as it is";
}

}  // namespace
