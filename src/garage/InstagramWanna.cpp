/*
 * Counts scene starts until the gift is taken, shows the panel at chosen counts, and pays the gift
 * behind the same stored flag that ends the counting.
 */
#include "garage/InstagramWanna.h"

#include "garage/GarageCoins.h"
#include "garage/GarageKeys.h"
#include "garage/GarageUi.h"
#include "platform/log/Debug.h"
#include "platform/store/PlayerPrefs.h"

#include <algorithm>
#include <array>
#include <limits>

bool InstagramWanna::ShowsOnStart(int count) {
    constexpr std::array<int, 9> kStarts = {2, 4, 8, 12, 15, 18, 21, 24, 27};
    return std::find(kStarts.begin(), kStarts.end(), count) != kStarts.end();
}

void InstagramWanna::Start() {
    // Hidden first, so an early return or an unlisted count leaves the panel off: a stored 2
    // becomes 3 and stays hidden, a stored 3 becomes 4 and shows.
    gameObject()->SetActive(false);
    int starts = PlayerPrefs::GetInt(GarageKeys::SocialStarts, 0);
    int taken = PlayerPrefs::GetInt(GarageKeys::SocialDone, 0);
    Debug::Log(std::to_string(starts));
    Debug::Log(std::to_string(taken));
    if (taken != 0) return;
    // Stops at the largest int, where another increment would overflow.
    if (starts < std::numeric_limits<int>::max()) ++starts;
    PlayerPrefs::SetInt(GarageKeys::SocialStarts, starts);
    PlayerPrefs::Save();
    if (ShowsOnStart(starts)) gameObject()->SetActive(true);
}

void InstagramWanna::InstagramAc() {
    // The gift is paid once: a second tap, or one after a restart, pays nothing.
    if (PlayerPrefs::GetInt(GarageKeys::SocialDone, 0) != 0) return;
    PlayerPrefs::SetInt(GarageKeys::SocialDone, 1);
    coinScore = GarageCoins::Add(kGift);
    if (GarageUi::InGarage(world())) GarageUi::SetText(*this, "coinText", coinText, GarageCoins::Text(coinScore));
}
