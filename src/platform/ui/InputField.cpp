/*
 * Handles the player's typing and leaving of a text field, reporting each input before checking
 * that the field may accept it.
 */
#include "platform/ui/InputField.h"

#include "platform/ui/InputTap.h"

namespace {
// Cuts UTF-8 text after `limit` code points.
std::string CutToCodePoints(const std::string& s, int limit) {
    if (limit <= 0) return s;
    int count = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        bool leadByte = (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80;
        // Cuts before the first code point over the limit, never inside one: with limit 2, "aéb"
        // is cut at byte 3 and gives "aé".
        if (leadByte && count++ == limit) return s.substr(0, i);
    }
    return s;
}
}  // namespace

bool InputField::Type(const std::string& newText) {
    if (InputListener* heard = InputTap::Hear()) heard->OnType(*this, newText);
    const InputTap::Handling handling;
    if (!IsInteractable()) return false;
    std::string cut = CutToCodePoints(newText, characterLimit);
    // Compared after the cut, so typing past a full limit is accepted without a notification.
    if (cut == text) return true;
    text = std::move(cut);
    onValueChanged.Invoke(text);
    return true;
}

bool InputField::EndEdit() {
    if (InputListener* heard = InputTap::Hear()) heard->OnEndEdit(*this);
    const InputTap::Handling handling;
    if (!IsInteractable()) return false;
    onEndEdit.Invoke(text);
    return true;
}
