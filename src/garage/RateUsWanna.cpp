/*
 * Counts starts of its scene in PlayerPrefs until the rating page has been opened, and shows its
 * own panel at chosen counts.
 */
#include "garage/RateUsWanna.h"

#include "garage/GarageKeys.h"
#include "platform/log/Debug.h"
#include "platform/os/UrlOpener.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/Settings.h"

#include <limits>

// 30 leaves 10 when divided by 20 and shows; 20 leaves 0 and does not; 190 fits the pattern but is
// over the limit.
bool RateUsWanna::ShowsOnStart(int count) { return count >= 10 && count <= 170 && count % 20 == 10; }

void RateUsWanna::Start() {
    // Hidden first, so a player who has already rated never gets past the return below with the
    // panel on.
    gameObject()->SetActive(false);
    int starts = PlayerPrefs::GetInt(GarageKeys::RateStarts, 0);
    int rated = PlayerPrefs::GetInt(GarageKeys::RateDone, 0);
    Debug::Log(std::to_string(starts));
    Debug::Log(std::to_string(rated));
    if (rated != 0) return;
    if (starts < std::numeric_limits<int>::max()) ++starts;
    PlayerPrefs::SetInt(GarageKeys::RateStarts, starts);
    PlayerPrefs::Save();
    if (ShowsOnStart(starts)) gameObject()->SetActive(true);
}

void RateUsWanna::RateUsPuan() {
    UrlOpener::Open(Settings::Current().rateGameUrl);
    // Opening the page is what counts; whether a rating was given is not checked.
    PlayerPrefs::SetInt(GarageKeys::RateDone, 1);
    PlayerPrefs::Save();
}
