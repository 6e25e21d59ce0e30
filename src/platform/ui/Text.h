#pragma once
// A screen text.
//
//   ammoText->text = "30/30";
#include "platform/ui/Graphic.h"

#include <string>

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

class Text : public Graphic {
public:
    Text() { color = Color(50.0f / 255, 50.0f / 255, 50.0f / 255, 1); }

    std::string text;                              // UTF-8; default empty
    int fontSize = 14;                             // points, 1..300; default 14
    TextAnchor alignment = TextAnchor::UpperLeft;  // placement inside the rect; default upper left
    std::string font;                              // font asset id; default empty (the front end's font)
    bool richText = true;                          // markup such as <b> is interpreted; default true
    bool strikethrough = false;                    // a line through the letters (a refused price); default false
};
