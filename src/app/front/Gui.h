#pragma once
// Dear ImGui over the window, used only for its draw lists: the front end paints the game's
// UI model and its own panels into them, and ImGui's OpenGL 3 backend draws them. Fonts are
// DejaVu Sans Bold (with the Turkish letters) at a few sizes; a text is drawn with the
// nearest size at or above the one asked, so large captions stay sharp.
#include <string>

struct ImDrawList;
struct ImFont;
class Window;

class Gui {
public:
    // False (with the reason) when the backend cannot start.
    bool Init(Window& window, std::string& error);
    ~Gui();

    void BeginFrame();
    void EndFrame();  // draws everything painted since BeginFrame
    ImDrawList* drawList() const;

    // A font for text of `pixels` height on screen.
    ImFont* FontFor(float pixels) const;
    // Screen points per drawable pixel (1 / the window's pixel scale): ImGui paints in points.
    float pointsPerPixel() const { return pointsPerPixel_; }

private:
    Window* window_ = nullptr;
    bool started_ = false;
    float pointsPerPixel_ = 1;
};
