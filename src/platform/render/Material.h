#pragma once
// A material asset: a colour, a main texture and named float properties. Shared between
// renderers through std::shared_ptr; Renderer::material() gives a renderer its own copy the
// first time it is asked for, as the familiar engine does.
//
//   auto body = Material::Create("araba", Color::red());
//   renderer->sharedMaterial = body;      // every renderer using `body` changes with it
#include "platform/render/Texture2D.h"
#include "platform/util/Color.h"

#include <map>
#include <memory>
#include <string>

class Material {
public:
    std::string name;                 // asset name, for logs and the front end
    Color color = Color::white();     // main colour; default white
    TexturePtr mainTexture;           // image tinted by `color`; default none
    std::string shader = "Standard";  // shader id; default "Standard"

    static std::shared_ptr<Material> Create(std::string name, Color color = Color::white());

    void SetFloat(int propertyId, float value);
    float GetFloat(int propertyId) const;  // 0 when unset
    bool HasFloat(int propertyId) const;

private:
    std::map<int, float> floats_;
};

using MaterialPtr = std::shared_ptr<Material>;
