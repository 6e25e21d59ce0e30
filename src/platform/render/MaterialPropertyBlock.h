#pragma once
// Per-renderer shader property overrides that leave the shared material untouched. Read a
// renderer's overrides into a block, change a value, write the block back:
//
//   renderer->GetPropertyBlock(mpb);
//   mpb.SetFloat(shnRangeID, 0.8f);
//   renderer->SetPropertyBlock(mpb);
#include "platform/util/Color.h"

#include <map>

class MaterialPropertyBlock {
public:
    void SetFloat(int propertyId, float value);
    // The value set for the id, 0 when none.
    float GetFloat(int propertyId) const;
    bool HasFloat(int propertyId) const;
    void SetColor(int propertyId, const Color& value);
    Color GetColor(int propertyId) const;  // clear (0,0,0,0) when none
    bool HasColor(int propertyId) const;
    void Clear();
    bool isEmpty() const { return floats_.empty() && colors_.empty(); }

    const std::map<int, float>& floats() const { return floats_; }
    const std::map<int, Color>& colors() const { return colors_; }

private:
    std::map<int, float> floats_;
    std::map<int, Color> colors_;
};
