/*
 * Checks Sha256 against known digests, first in one call through Of and then fed in pieces through
 * Add and Finish. Both tests walk the same table, so a new row is covered both ways.
 */
#include "platform/util/Sha256.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Vector {
    std::string message;
    const char* digest;
};

// The standard's own examples, and lengths either side of where the padding needs a second block.
const std::vector<Vector>& Vectors() {
    // Padding adds one byte and an eight-byte length: 55 + 9 = 64 fills one block exactly, while
    // 56 + 9 = 65 spills into a second.
    static const std::vector<Vector> v = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(55, 'x'), "d5e285683cd4efc02d021a5c62014694958901005d6f71e89e0989fac77e4072"},
        {std::string(56, 'x'), "04c26261370ee7541549d16dee320c723e3fd14671e66a099afe0a377c16888e"},
        {std::string(64, 'x'), "7ce100971f64e7001e8fe5a51973ecdfe1ced42befe7ee8d5fd6219506b5393c"},
        {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    return v;
}

}  // namespace

TEST(Sha256, GivesTheKnownDigests) {
    for (const Vector& v : Vectors()) EXPECT_EQ(Sha256::Hex(Sha256::Of(v.message)), v.digest) << v.message.size();
}

TEST(Sha256, PiecesOfAnySizeGiveTheDigestOfTheWhole) {
    for (const Vector& v : Vectors()) {
        for (size_t piece : {size_t{1}, size_t{7}, size_t{63}, size_t{64}, size_t{65}}) {
            Sha256 h;
            // substr cuts the last piece short; the empty message makes no Add call, so Finish
            // alone must give its digest.
            for (size_t at = 0; at < v.message.size(); at += piece) h.Add(std::string_view(v.message).substr(at, piece));
            EXPECT_EQ(Sha256::Hex(h.Finish()), v.digest) << v.message.size() << " in pieces of " << piece;
        }
    }
}
