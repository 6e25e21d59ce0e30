#pragma once
// The sparkle of a highlighted button: while the button is shown, small stars twinkle at random
// spots inside its rectangle, a flash image laid over it fades in and out at random intervals,
// and, when enabled, the button gently pulses in size. Every enable builds a fresh pool of star
// copies and every disable destroys them; while it runs no star is created or destroyed, they
// are switched off and on. All times are game time: a time scale of 0 freezes the effect.
//
// Every wait of its loops yields at least one frame, so zero intervals and fade times never
// hold the frame (the engine resumes no wait in the frame it began); random bounds given the
// wrong way round are drawn between the smaller and the larger; a fade time of 0 or less sets
// the fade's end alpha at once. Its draws come from the cosmetic generator, so sparkles never
// change what the game's own random sequence gives.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/util/Vector3.h"

class StarFlashLoopUI : public Behaviour {
public:
    Ref<GameObject> starPrefab;      // the star template, a UI image at its root; scene
    int poolSize = 20;               // star copies made at each enable; default 20, 0 shows none
    float spawnInterval = 0.3f;      // seconds between two star spawns; default 0.3
    bool enableStars = true;         // stars on or off, read at every spawn step; default true
    float minScale = 0.4f;           // smallest uniform star scale; default 0.4
    float maxScale = 1.1f;           // largest uniform star scale; default 1.1
    float fadeInTime = 0.15f;        // seconds of a star's fade from alpha 0 to 1; default 0.15
    float visibleTime = 0.1f;        // seconds a star holds full alpha; default 0.1
    float fadeOutTime = 0.25f;       // seconds of a star's fade from 1 to 0; default 0.25

    Ref<Image> flashImage;           // the flash overlay; scene, may be absent
    float flashFadeTime = 0.3f;      // seconds of the flash's fade in, and again out; default 0.3
    float flashHoldTime = 0.1f;      // seconds the flash holds its peak; default 0.1
    float flashMaxAlpha = 1.0f;      // the flash's peak alpha; default 1
    bool enableShine = true;         // flashes on or off, read every cycle; default true
    float flashIntervalMin = 1.8f;   // shortest random pause before a flash, seconds; default 1.8
    float flashIntervalMax = 4.5f;   // longest random pause before a flash, seconds; default 4.5

    bool enablePulse = false;        // size pulse on or off; setting it takes effect at the next enable
    float pulseScale = 1.08f;        // the pulse's peak size factor; default 1.08
    float pulseSpeed = 6.0f;         // the pulse's phase speed, radians per second; default 6

    void OnEnable() override;
    void OnDisable() override;

    // The star copies of the current enable, in creation order (tests and the front end).
    const std::vector<Ref<Image>>& stars() const { return starPool; }

private:
    void ResetEffect();
    void BuildPool();
    Routine StarLoop();
    void SpawnStar();
    Routine StarFade(Ref<Image> star);
    Routine FlashLoop();
    Routine Flash();
    Routine PulseLoop();
    // Fades `image` from alpha `from` to `to` over `seconds` of game time, one step a frame.
    Routine Fade(Ref<Image> image, float from, float to, float seconds);

    Ref<RectTransform> buttonRect;   // this object's own rectangle, taken at each enable
    std::vector<Ref<Image>> starPool;
    RoutineHandle starLoopCR;
    RoutineHandle flashLoopCR;
    Vector3 originalScale = Vector3::one();  // local scale at the last enable
    bool reportedBadTemplate = false;        // the missing or image-less starPrefab was logged
};
