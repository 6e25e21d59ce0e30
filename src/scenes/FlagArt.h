#pragma once
// The country flags, painted in code at 60 x 40 pixels: stripes, crosses, discs and cantons in
// each country's colours (simplified: no emblems or fine detail). The list is the flag
// manager's, in order; the default flag is a plain grey one for an unknown country.
#include <string>
#include <vector>

#include "platform/render/Texture2D.h"
#include "services/CountryFlagManager.h"

class FlagArt {
public:
    static constexpr int kWidth = 60;
    static constexpr int kHeight = 40;

    static std::vector<CountryFlagManager::CountryFlag> Flags();
    static TexturePtr DefaultFlag();
};
