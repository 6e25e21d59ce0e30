#pragma once
// The garage's coin balance, the plain integer "coin". Earning stops at the largest 32-bit
// value instead of wrapping to a negative balance; spending first tests that the balance
// covers the price, so it never goes below 0. Every change is saved at once: coins are what
// the player paid for or earned, and a crash must not take them back.
#include <string>

class GarageCoins {
public:
    static int Balance();
    // Adds a non-negative amount, saturating; returns the new balance.
    static int Add(int amount);
    // Takes price from the balance when it covers it; false (and nothing changed) otherwise.
    static bool TrySpend(int price);
    // The balance as the garage shows it: "#,##0".
    static std::string Text(int balance);
};
