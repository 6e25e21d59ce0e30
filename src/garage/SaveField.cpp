/*
 * Moves a short text between an input field, PlayerPrefs and up to two world-space labels.
 * tutorialText is the copy in between: loading and saving both fill it first, then ShowOnPlates
 * writes it to whichever labels are set.
 */
#include "garage/SaveField.h"

#include "garage/GarageUi.h"
#include "platform/log/Debug.h"
#include "platform/store/PlayerPrefs.h"

namespace {

// The first `limit` UTF-8 code points of text; all of it when limit is 0 or less.
std::string FirstCodePoints(const std::string& text, int limit) {
    if (limit <= 0) return text;
    size_t end = 0;
    int points = 0;
    while (end < text.size()) {
        // Bytes of the form 10xxxxxx continue a character, so only the others count. With limit 2,
        // "aéb" stops at the b with end = 3, keeping both bytes of é.
        if ((static_cast<unsigned char>(text[end]) & 0xC0) != 0x80) {
            if (points == limit) break;
            ++points;
        }
        ++end;
    }
    return text.substr(0, end);
}

}  // namespace

void SaveField::Start() {
    ShowStored();
    if (GarageUi::InGarage(world()) && inputText) inputText->text = tutorialText;
}

void SaveField::ShowStored() {
    tutorialText = PlayerPrefs::GetString(key_, "");
    ShowOnPlates();
}

bool SaveField::SaveThis() {
    if (!inputText) {
        Debug::LogWarning(name() + ": no input field is set, so there is no text to store.");
        return false;
    }
    // An empty field is stored as an empty text, not refused.
    tutorialText = FirstCodePoints(inputText->text, inputText->characterLimit);
    PlayerPrefs::SetString(key_, tutorialText);
    bool saved = PlayerPrefs::Save();
    ShowOnPlates();
    return saved;
}

void SaveField::ShowOnPlates() {
    if (protext) protext->text = tutorialText;
    if (protext2) protext2->text = tutorialText;
}
