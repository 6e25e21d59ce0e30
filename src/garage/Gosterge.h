#pragma once
// The two needle gauges of the car (Gosterge the speedometer, Gosterge2 the second dial). Each
// needle registers itself at its first frame; ShowSpeed turns the registered needle between
// minAngle (at min) and maxAngle (at max). A gauge whose needle never registered, or was
// destroyed, shows nothing and says so once.
#include "platform/core/Behaviour.h"
#include "platform/log/Debug.h"
#include "platform/util/Mathf.h"
#include "platform/context/ClassWide.h"

#include <string>

template <class Needle>
class NeedleGauge : public Behaviour {
public:
    static constexpr float minAngle = 227.8f;   // degrees about x at the lowest speed
    static constexpr float maxAngle = -313.0f;  // degrees about x at the highest speed
    struct ThisSpeedoTag;
    static constexpr ClassWide<Ref<Needle>, ThisSpeedoTag> thisSpeedo{};  // the needle that registered last

    void Start() override {
        thisSpeedo = static_cast<Needle*>(this);
        warned_ = false;
    }

    static void ShowSpeed(float speed, float min, float max) {
        Needle* needle = thisSpeedo.get();
        if (!needle) {
            if (!warned_) Debug::LogWarning(std::string(Needle::kName) + ": no needle has registered; no speed is shown.");
            warned_ = true;
            return;
        }
        float t = min == max ? 0.0f : Mathf::Clamp01((speed - min) / (max - min));
        needle->transform()->SetEulerAngles({minAngle + (maxAngle - minAngle) * t, 270, 270});
    }

private:
    struct WarnedTag;
    static constexpr ClassWide<bool, WarnedTag> warned_{false};
};

class Gosterge : public NeedleGauge<Gosterge> {
public:
    static constexpr const char* kName = "Gosterge";
};

class Gosterge2 : public NeedleGauge<Gosterge2> {
public:
    static constexpr const char* kName = "Gosterge2";
};
