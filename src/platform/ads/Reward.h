#pragma once
// What a rewarded advertisement grants when it has been watched to the end.
#include <string>

struct Reward {
    std::string type = "reward";  // the reward's kind as the ad unit names it
    double amount = 1;            // how much of it; default 1, > 0
};
