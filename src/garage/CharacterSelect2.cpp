/*
 * Reads the choice CharacterSelect stores and sets avatar and model before switching its own
 * object off and on.
 */
#include "garage/CharacterSelect2.h"

#include "garage/GarageKeys.h"
#include "garage/GarageUi.h"
#include "platform/store/PlayerPrefs.h"

void CharacterSelect2::Start() {
    int chosen = PlayerPrefs::GetInt(GarageKeys::Character, 0);
    // An index outside 0..3 changes neither avatar nor model, but the restart still happens.
    if (chosen >= 0 && chosen < kCharacters) {
        if (characterAnim) characterAnim->avatar = Avatar[static_cast<size_t>(chosen)];
        GarageUi::Show(*this, GarageUi::Numbered("karakter", chosen + 1), karakter[static_cast<size_t>(chosen)], true);
    }
    gameObject()->SetActive(false);
    gameObject()->SetActive(true);
}
