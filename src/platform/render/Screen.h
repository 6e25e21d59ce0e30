#pragma once
// The size of the screen in pixels, set by the front end (a window resize) and read by the
// UI layout. Headless the screen is a portrait phone of 1080 x 1920.
//
// fullScreen is both a report and a request: the front end reports the window's state, and a
// game writing it asks the window to follow (the front end checks every frame). Headless it
// is plain state, false until written.
class Screen {
public:
    static int width();
    static int height();
    static float dpi();
    // The front end's report of the drawable size; sizes below 1 are raised to 1.
    static void SetResolution(int width, int height);
    static void SetDpi(float dpi);
    static bool fullScreen();
    static void SetFullScreen(bool on);
};
