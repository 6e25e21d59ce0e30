#pragma once
// The running total of money spent in purchases, kept only in the scrambled preference
// "COIN_SPENT". Static; main thread only.
#include <cstdint>

class CoinTracker {
public:
    // Adds amount to the total and flushes the store. The total stops at the 32-bit limits
    // instead of wrapping round.
    static void AddSpent(int32_t amount);
    // The total so far, 0 on a fresh store.
    static int32_t GetSpent();
};
