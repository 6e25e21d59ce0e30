/*
 * Runs the stars, the flash and the pulse as separate coroutines between enable and disable.
 * StarLoop takes idle copies from the pool and starts a fade for each; a copy's active flag is the
 * only mark that it is in use, set at the spawn and cleared when its fade ends. FlashLoop awaits
 * each flash, so two never overlap. ResetEffect stops the coroutines before it destroys the copies
 * they work on.
 */
#include "hud/StarFlashLoopUI.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/log/Debug.h"
#include "platform/util/Mathf.h"
#include "platform/util/Random.h"

namespace {
void SetAlpha(Image& image, float alpha) {
    Color c = image.color;
    c.a = alpha;
    image.color = c;
}
}  // namespace

void StarFlashLoopUI::OnEnable() {
    buttonRect = GetComponent<RectTransform>();
    // BuildPool only appends, so the pool has to be emptied first.
    ResetEffect();
    BuildPool();
    starLoopCR = StartCoroutine(StarLoop());
    flashLoopCR = StartCoroutine(FlashLoop());
    // PulseLoop multiplies this scale, so it has to be read before that loop starts.
    originalScale = transform()->localScale();
    if (enablePulse) StartCoroutine(PulseLoop());
}

void StarFlashLoopUI::OnDisable() {
    ResetEffect();
    // The pulse is already stopped here, so no later step overwrites the restored scale.
    transform()->SetLocalScale(originalScale);
}

void StarFlashLoopUI::ResetEffect() {
    StopAllCoroutines();
    starLoopCR = {};
    flashLoopCR = {};
    if (flashImage) {
        SetAlpha(*flashImage, 0);
        flashImage->gameObject()->SetActive(false);
    }
    for (const Ref<Image>& star : starPool) {
        if (star) Destroy(star->gameObject());
    }
    starPool.clear();
}

void StarFlashLoopUI::BuildPool() {
    if (poolSize <= 0) return;
    // A copy without an image could never show, and the pool (a list of images) could not
    // destroy it at the next reset: make none. Said once, not at every enable.
    const char* fault = !starPrefab ? " has no starPrefab; no stars will show."
                        : !starPrefab->GetComponent<Image>() ? "'s starPrefab has no Image at its root; no stars will show."
                                                             : nullptr;
    if (fault) {
        if (!reportedBadTemplate) Debug::LogWarning("StarFlashLoopUI on " + name() + fault);
        reportedBadTemplate = true;
        return;
    }
    for (int i = 0; i < poolSize; ++i) {
        GameObject* copy = Instantiate(starPrefab.get(), transform());
        copy->SetActive(false);
        starPool.push_back(copy->GetComponent<Image>());
    }
}

Routine StarFlashLoopUI::StarLoop() {
    for (;;) {
        if (enableStars) {
            SpawnStar();
            co_await Seconds{spawnInterval};
        } else {
            co_await Seconds{0.25};
        }
    }
}

void StarFlashLoopUI::SpawnStar() {
    auto free = std::find_if(starPool.begin(), starPool.end(),
                             [](const Ref<Image>& star) { return star && !star->gameObject()->activeSelf(); });
    // With every copy in use the spawn is skipped. By default a star lasts about 0.15 + 0.1 + 0.25
    // = 0.5 s and one spawns every 0.3 s, so about two of the 20 are lit at a time.
    if (free == starPool.end()) return;
    Image& star = **free;
    star.gameObject()->SetActive(true);
    const Rect area = buttonRect ? buttonRect->rect() : Rect{};
    const float x = Random::CosmeticRange(-area.width / 2, area.width / 2);
    const float y = Random::CosmeticRange(-area.height / 2, area.height / 2);
    if (RectTransform* rt = star.rectTransform()) {
        rt->SetAnchoredPosition({x, y});
    } else {
        star.transform()->SetLocalPosition({x, y, 0});
    }
    const float s = Random::CosmeticRange(minScale, maxScale);
    star.transform()->SetLocalScale({s, s, s});
    star.transform()->SetLocalEulerAngles({0, 0, Random::CosmeticRange(0.0f, 360.0f)});
    // Started rather than awaited, so StarLoop goes on spawning while earlier stars still fade.
    StartCoroutine(StarFade(*free));
}

Routine StarFlashLoopUI::StarFade(Ref<Image> star) {
    co_await Fade(star, 0, 1, fadeInTime);
    co_await Seconds{visibleTime};
    co_await Fade(star, 1, 0, fadeOutTime);
    if (star) star->gameObject()->SetActive(false);
}

Routine StarFlashLoopUI::FlashLoop() {
    for (;;) {
        if (enableShine) {
            co_await Seconds{Random::CosmeticRange(flashIntervalMin, flashIntervalMax)};
            co_await Flash();
        } else {
            // Gives up the frame while the shine is off; without a wait here the loop would never
            // return control.
            co_await NextFrame{};
        }
    }
}

Routine StarFlashLoopUI::Flash() {
    if (!flashImage) co_return;
    SetAlpha(*flashImage, 0);
    flashImage->gameObject()->SetActive(true);
    co_await Fade(flashImage, 0, flashMaxAlpha, flashFadeTime);
    co_await Seconds{flashHoldTime};
    co_await Fade(flashImage, flashMaxAlpha, 0, flashFadeTime);
    if (flashImage) flashImage->gameObject()->SetActive(false);
}

Routine StarFlashLoopUI::PulseLoop() {
    float phase = 0;
    for (;;) {
        // Switching the pulse off ends this loop for good; only the next enable starts another.
        if (!enablePulse) {
            transform()->SetLocalScale(originalScale);
            co_return;
        }
        phase += time().deltaTime * pulseSpeed;
        // Maps the sine to 0..1. Phase 0 gives 0.5, so with the default pulseScale of 1.08 the
        // pulse begins around a factor of 1.04 and swings between 1 and 1.08.
        const float k = (std::sin(phase) + 1) / 2;
        const float factor = 1 + (pulseScale - 1) * Mathf::Clamp01(k);
        transform()->SetLocalScale(originalScale * factor);
        co_await NextFrame{};
    }
}

Routine StarFlashLoopUI::Fade(Ref<Image> image, float from, float to, float seconds) {
    if (!image) co_return;
    SetAlpha(*image, from);
    if (seconds <= 0) {
        // Nothing to fade over: the end alpha at once, never a division by zero.
        SetAlpha(*image, to);
        co_return;
    }
    // Time is added before the alpha is set, and the clamp makes the last step land on `to`:
    // fading 1 to 0 over 0.25 s in frames of 0.1 s sets 0.6, 0.2, then 0.
    for (float t = 0; t < seconds;) {
        t += time().deltaTime;
        // The image may have been destroyed during the last wait, so it is checked before each
        // write.
        if (!image) co_return;
        SetAlpha(*image, from + (to - from) * Mathf::Clamp01(t / seconds));
        co_await NextFrame{};
    }
}
