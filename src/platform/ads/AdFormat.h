#pragma once
// The three kinds of advertisement the network serves.
enum class AdFormat { Interstitial, Rewarded, Banner };
