#pragma once
// A text in the 3D world (floating labels, licence plates), drawn at its Transform.
#include "platform/core/Component.h"
#include "platform/ui/Text.h"
#include "platform/util/Color.h"

#include <string>

class TextMesh : public Component {
public:
    std::string text;                                 // UTF-8; default empty
    Color color = Color::white();                     // default white
    float characterSize = 1;                          // world size of a character (scales fontSize), > 0; default 1
    int fontSize = 0;                                 // points, 0 = the font's default; default 0
    TextAnchor anchor = TextAnchor::UpperLeft;        // point of the text at the Transform; default upper left
};
