#pragma once
// Something drawn: a primitive mesh with a material. Headless it is state the front end
// reads and tests assert.
//
//   renderer->material()->color = Color::red();   // this renderer only (own copy)
//   renderer->sharedMaterial->color = ...;        // every renderer sharing the asset
//   renderer->GetFloat(Shader::PropertyToID("_ShnRange"));  // override, else material value
//
// A copy made by Instantiate shares the original's current material and makes its own copy
// again on its first material() call.
#include "platform/core/Component.h"
#include "platform/render/Material.h"
#include "platform/render/MaterialPropertyBlock.h"

#include <string>

enum class PrimitiveType { Cube, Sphere, Capsule, Cylinder, Plane, Quad };

class Renderer : public Component {
public:
    PrimitiveType mesh = PrimitiveType::Cube;  // shape the front end draws; default Cube
    std::string meshId;                        // model asset id drawn instead of the primitive; default empty
    MaterialPtr sharedMaterial;                // the material asset; default none (drawn in white)

    // This renderer's own material: copied from sharedMaterial on the first call (a white
    // default when there is none) and kept as the shared material afterwards.
    Material* material();
    // The colour drawn: the material's colour, white without a material.
    Color color() const;

    // Overrides.
    void GetPropertyBlock(MaterialPropertyBlock& out) const;
    void SetPropertyBlock(const MaterialPropertyBlock& block);
    bool HasPropertyBlock() const { return !block_.isEmpty(); }
    // The float the shader sees: the override when set, else the material's value, else 0.
    float GetFloat(int propertyId) const;

    // False while the component is disabled or its object inactive.
    bool isVisible() const;

private:
    // sharedMaterial is this renderer's private copy. A copy of the renderer shares it, so
    // the flag itself is never copied.
    struct OwnsMaterial {
        bool value = false;
        OwnsMaterial() = default;
        OwnsMaterial(const OwnsMaterial&) {}
        OwnsMaterial& operator=(const OwnsMaterial&) { return *this; }
    };
    MaterialPropertyBlock block_;
    OwnsMaterial ownsMaterial_;
};
