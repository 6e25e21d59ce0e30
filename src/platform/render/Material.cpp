/*
 * Creates materials and stores their float properties by id.
 */
#include "platform/render/Material.h"

std::shared_ptr<Material> Material::Create(std::string name, Color color) {
    auto m = std::make_shared<Material>();
    m->name = std::move(name);
    m->color = color;
    return m;
}

void Material::SetFloat(int propertyId, float value) { floats_[propertyId] = value; }

float Material::GetFloat(int propertyId) const {
    auto it = floats_.find(propertyId);
    // Looking up with find adds no entry, so reading an unset id leaves HasFloat false; a stored 0
    // makes it true.
    return it != floats_.end() ? it->second : 0.0f;
}

bool Material::HasFloat(int propertyId) const { return floats_.count(propertyId) != 0; }
