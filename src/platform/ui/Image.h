#pragma once
// A screen image: a sprite tinted by colour, optionally filled only partly.
#include "platform/ui/Graphic.h"

#include <string>

enum class ImageType { Simple, Sliced, Tiled, Filled };

class Image : public Graphic {
public:
    std::string sprite;              // sprite asset id; default empty (a plain rectangle)
    ImageType type = ImageType::Simple;  // default Simple
    float fillAmount = 1;            // Filled type: shown fraction, 0..1 (clamped when drawn); default 1
    bool preserveAspect = false;     // keep the sprite's aspect ratio; default false
};
