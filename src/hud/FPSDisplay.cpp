#include "hud/FPSDisplay.h"

#include <cmath>
#include <string>

#include "platform/input/Input.h"

void FPSDisplay::Start() {
    time().targetFrameRate = 60;
    time().vSyncCount = 1;
}

void FPSDisplay::Update() {
    deltaTime += (time().unscaledDeltaTime - deltaTime) * 0.1f;
    // Before any time has passed there is no rate to show; skip instead of dividing by zero.
    if (fpsText && deltaTime > 0) {
        fpsText->text = std::to_string(static_cast<long long>(std::ceil(1.0f / deltaTime)));
    }
    if (Input::GetKeyDown(fasterKey)) time().timeScale = 6;
    if (Input::GetKeyDown(normalSpeedKey)) time().timeScale = 1;
}
