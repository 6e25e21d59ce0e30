#include "platform/render/Screen.h"

namespace {
int screenWidth = 1080;
int screenHeight = 1920;
float screenDpi = 420;
bool screenFull = false;
}  // namespace

int Screen::width() { return screenWidth; }
int Screen::height() { return screenHeight; }
float Screen::dpi() { return screenDpi; }

void Screen::SetResolution(int width, int height) {
    screenWidth = width < 1 ? 1 : width;
    screenHeight = height < 1 ? 1 : height;
}

void Screen::SetDpi(float dpi) { screenDpi = dpi > 0 ? dpi : screenDpi; }

bool Screen::fullScreen() { return screenFull; }
void Screen::SetFullScreen(bool on) { screenFull = on; }
