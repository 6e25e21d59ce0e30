#pragma once
// A one-line text entry. The player types through Type (each change notifies
// onValueChanged) and finishes with EndEdit (notifies onEndEdit); game code reads and
// writes `text` directly without notifications.
#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

#include <string>

class InputField : public Selectable {
public:
    std::string text;                       // the entered text, UTF-8; default empty
    int characterLimit = 0;                 // most characters kept (UTF-8 code points), 0 = no limit; default 0
    UIEvent<const std::string&> onValueChanged;  // the text after each change by the player
    UIEvent<const std::string&> onEndEdit;       // the text when the player finishes

    // The player's edit: replaces the text (cut to characterLimit) when interactable and
    // active; notifies if it changed. Returns whether it was accepted.
    bool Type(const std::string& newText);
    // The player leaves the field; notifies onEndEdit when interactable and active.
    bool EndEdit();
};
