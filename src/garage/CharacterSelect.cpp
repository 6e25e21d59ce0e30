/*
 * Start and the two arrow handlers only settle the index; Apply then limits it, redraws models and
 * dots, and saves the choice.
 */
#include "garage/CharacterSelect.h"

#include "garage/GarageKeys.h"
#include "garage/GarageUi.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/util/Mathf.h"

namespace {
constexpr Color kDot{223.0f / 255, 223.0f / 255, 223.0f / 255, 84.0f / 255};
constexpr Color kChosenDot{241.0f / 255, 1, 0, 1};
}  // namespace

void CharacterSelect::Start() {
    // A visit to the garage must not overwrite the stored choice with the scene's default.
    if (PlayerPrefs::HasKey(GarageKeys::Character)) sayi = PlayerPrefs::GetInt(GarageKeys::Character, sayi);
    Apply();
}

void CharacterSelect::GoRight() {
    if (sayi < kCharacters - 1) ++sayi;
    Apply();
}

void CharacterSelect::GoLeft() {
    if (sayi > 0) --sayi;
    Apply();
}

void CharacterSelect::Apply() {
    // Must come before the array accesses: a stored 7 becomes 3, and the corrected value is what
    // gets saved.
    sayi = Mathf::Clamp(sayi, 0, kCharacters - 1);
    // Every dot is reset because the previously chosen one is not remembered; the chosen dot is
    // coloured last.
    for (const Ref<Image>& dot : gosterge)
        if (dot) dot->color = kDot;
    for (int i = 0; i < kCharacters; ++i) GarageUi::Show(*this, GarageUi::Numbered("karakter", i + 1), karakter[static_cast<size_t>(i)], i == sayi);
    PlayerPrefs::SetInt(GarageKeys::Character, sayi);
    PlayerPrefs::Save();
    if (const Ref<Image>& chosen = gosterge[static_cast<size_t>(sayi)]) chosen->color = kChosenDot;
}
