/*
 * Stores float and colour overrides by property id. The two kinds live in separate maps, so one id
 * can hold both without conflict.
 */
#include "platform/render/MaterialPropertyBlock.h"

void MaterialPropertyBlock::SetFloat(int propertyId, float value) { floats_[propertyId] = value; }

float MaterialPropertyBlock::GetFloat(int propertyId) const {
    auto it = floats_.find(propertyId);
    return it != floats_.end() ? it->second : 0.0f;
}

bool MaterialPropertyBlock::HasFloat(int propertyId) const { return floats_.count(propertyId) != 0; }

void MaterialPropertyBlock::SetColor(int propertyId, const Color& value) { colors_[propertyId] = value; }

Color MaterialPropertyBlock::GetColor(int propertyId) const {
    auto it = colors_.find(propertyId);
    // The fallback equals a stored clear colour; only HasColor tells the two apart.
    return it != colors_.end() ? it->second : Color::clear();
}

bool MaterialPropertyBlock::HasColor(int propertyId) const { return colors_.count(propertyId) != 0; }

// Both maps must be emptied for isEmpty to become true.
void MaterialPropertyBlock::Clear() {
    floats_.clear();
    colors_.clear();
}
