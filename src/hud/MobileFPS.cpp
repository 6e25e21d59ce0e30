/*
 * Counts frames and unscaled time in Update and turns them into an average rate at each refresh,
 * rather than showing a single frame's rate. Awake first secures a text to write to, then places
 * it, then schedules the first refresh. From there Update does the counting and Refresh writes the
 * text and colour.
 */
#include "hud/MobileFPS.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/RectTransform.h"

namespace {
constexpr const char* kCanvasName = "FPS_Canvas";
constexpr const char* kTextName = "FPS_Text";

GameObject* MakeOverlayCanvas(World& world) {
    GameObject* canvasObject = world.CreateGameObject(kCanvasName);
    canvasObject->AddComponent<RectTransform>();
    auto* canvas = canvasObject->AddComponent<Canvas>();
    canvas->renderMode = RenderMode::ScreenSpaceOverlay;
    auto* scaler = canvasObject->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1080, 1920};
    canvasObject->AddComponent<GraphicRaycaster>();
    // Surviving scene loads is what lets a later scene's counter find this canvas by name.
    world.DontDestroyOnLoad(canvasObject);
    return canvasObject;
}
}  // namespace

void MobileFPS::Awake() {
    time().targetFrameRate = targetFps;
    time().vSyncCount = 0;
    sb.reserve(16);
    EnsureReadout();
    PlaceReadout();
    nextUpdate = time().unscaledTime + updateInterval;
}

// Tries three sources in order: the assigned text, the text under a canvas of the known name, then
// a new text. A new text goes on that named canvas if there is one, else on the canvas the search
// returns if it is a screen-space overlay, else on a fresh one.
void MobileFPS::EnsureReadout() {
    if (textRef) return;
    GameObject* canvasObject = world().Find(kCanvasName);
    if (canvasObject) {
        // A readout made by an earlier scene's counter: take it over instead of adding another.
        if (Transform* old = canvasObject->transform()->Find(kTextName)) {
            if (auto* text = old->GetComponent<Text>()) {
                textRef = text;
                return;
            }
        }
    } else {
        Canvas* found = FindObjectOfType<Canvas>();
        canvasObject = found && found->renderMode == RenderMode::ScreenSpaceOverlay ? found->gameObject()
                                                                                     : MakeOverlayCanvas(world());
    }
    GameObject* textObject = world().CreateGameObject(kTextName);
    textObject->AddComponent<RectTransform>()->sizeDelta = {600, 80};
    textObject->transform()->SetParent(canvasObject->transform(), false);
    auto* text = textObject->AddComponent<Text>();
    text->fontSize = 36;
    text->alignment = TextAnchor::UpperCenter;
    text->raycastTarget = false;
    text->color = kGood;
    textRef = text;
}

// Runs for an assigned text too, so the position it had in the scene is overridden.
void MobileFPS::PlaceReadout() {
    if (!textRef) return;
    RectTransform* rt = textRef->rectTransform();
    if (!rt) return;
    rt->anchorMin = rt->anchorMax = rt->pivot = {0.5f, 1};
    rt->SetAnchoredPosition({0, -20});
}

void MobileFPS::Update() {
    ++frames;
    accumTime += time().unscaledDeltaTime;
    if (time().unscaledTime < nextUpdate) return;
    // No time has passed (a stalled clock): keep counting rather than divide by zero.
    if (accumTime <= 0) return;
    fps_ = static_cast<float>(frames) / accumTime;
    frames = 0;
    accumTime = 0;
    // Stepping from the planned time, not from now, keeps late frames from shifting the rhythm:
    // due at 1.00 and run at 1.01, the next refresh is due at 1.25.
    nextUpdate += updateInterval;
    Refresh();
}

void MobileFPS::Refresh() {
    sb.clear();
    sb += "FPS: ";
    sb += std::to_string(static_cast<int>(fps_));
    if (!textRef) return;
    textRef->text = sb;
    // The colour goes by the rate before truncation: 54.9 shows as 54 and is yellow with the
    // default limits.
    textRef->color = fps_ >= goodFps ? kGood : fps_ >= okFps ? kOk : kBad;
}
