/*
 * Starts Dear ImGui on the window, brackets each frame and picks a font size for text. Init has to
 * succeed before the first BeginFrame, and painting belongs between BeginFrame and EndFrame, which
 * submits it to OpenGL. The fonts sit in a file-level array that Init fills and FontFor reads.
 */
#include "app/front/Gui.h"

#include "app/front/GlProfile.h"
#include "app/front/Window.h"
#include "platform/log/Debug.h"

#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>

#include <array>
#include <filesystem>

namespace {

// Must stay ascending, since FontFor takes the first size that is large enough.
constexpr std::array<float, 4> kFontPixels{18, 32, 56, 96};
std::array<ImFont*, kFontPixels.size()> fonts{};

// Latin-1, Latin Extended-A (ğ, ş, ı, İ and the rest of Turkish) and a few symbols.
const ImWchar kGlyphs[] = {0x0020, 0x00FF, 0x0100, 0x017F, 0x2022, 0x2022, 0x2190, 0x2193, 0x2713, 0x2715, 0};

}  // namespace

bool Gui::Init(Window& window, std::string& error) {
    window_ = &window;
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // nothing of ImGui's own is saved
    io.LogFilename = nullptr;
    const std::filesystem::path font = std::filesystem::path(NIGHTSIEGE_FONT_DIR) / "DejaVuSans-Bold.ttf";
    const bool haveFont = std::filesystem::exists(font);
    if (!haveFont) Debug::LogWarning("front end: " + font.string() + " is missing (install fonts-dejavu-core); using ImGui's font");
    for (size_t i = 0; i < kFontPixels.size(); ++i) {
        ImFontConfig config;
        config.OversampleH = 2;
        config.OversampleV = 1;
        fonts[i] = haveFont ? io.Fonts->AddFontFromFileTTF(font.c_str(), kFontPixels[i], &config, kGlyphs) : nullptr;
        // Leaves no null slot for FontFor, whether the file was missing or did not load.
        if (!fonts[i]) fonts[i] = io.Fonts->AddFontDefault();
    }
    if (!ImGui_ImplSDL2_InitForOpenGL(window.sdl(), window.glContext()) || !ImGui_ImplOpenGL3_Init(GlProfile::GuiGlslVersion())) {
        error = "the ImGui backend did not start";
        return false;
    }
    started_ = true;
    return true;
}

Gui::~Gui() {
    if (!started_) return;
    // The backends go before the context, because their state hangs on it.
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
}

void Gui::BeginFrame() {
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    // A pixel scale of 2 gives 0.5; the floor of 0.01 prevents a division by zero.
    pointsPerPixel_ = 1.0f / std::max(0.01f, window_->pixelScale());
}

void Gui::EndFrame() {
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

ImDrawList* Gui::drawList() const { return ImGui::GetBackgroundDrawList(); }

ImFont* Gui::FontFor(float pixels) const {
    // The 5% slack accepts slight enlarging: 33 px needs 31.35 and gets the 32 font, 34 px needs
    // 32.3 and gets 56. Above about 101 px none qualifies and the 96 font is used.
    for (size_t i = 0; i < kFontPixels.size(); ++i)
        if (kFontPixels[i] >= pixels * 0.95f) return fonts[i];
    return fonts.back();
}
