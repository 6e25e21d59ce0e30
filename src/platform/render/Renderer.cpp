/*
 * Resolves what a renderer shows from its material and its property overrides.
 */
#include "platform/render/Renderer.h"

Material* Renderer::material() {
    // The first call swaps in a private copy, so changing its colour leaves other renderers alone;
    // later calls return that copy.
    if (!ownsMaterial_.value) {
        auto own = sharedMaterial ? std::make_shared<Material>(*sharedMaterial) : Material::Create("Default-Material");
        if (sharedMaterial) own->name = sharedMaterial->name + " (Instance)";
        sharedMaterial = std::move(own);
        ownsMaterial_.value = true;
    }
    return sharedMaterial.get();
}

Color Renderer::color() const { return sharedMaterial ? sharedMaterial->color : Color::white(); }

void Renderer::GetPropertyBlock(MaterialPropertyBlock& out) const { out = block_; }

void Renderer::SetPropertyBlock(const MaterialPropertyBlock& block) { block_ = block; }

float Renderer::GetFloat(int propertyId) const {
    // Asks HasFloat first because an override of 0 must still win over the material's value.
    if (block_.HasFloat(propertyId)) return block_.GetFloat(propertyId);
    return sharedMaterial ? sharedMaterial->GetFloat(propertyId) : 0.0f;
}

bool Renderer::isVisible() const { return isActiveAndEnabled(); }
