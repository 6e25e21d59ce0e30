#include "app/front/FrontEnd.h"

#include "app/front/AdCards.h"
#include "app/front/BindingsSheet.h"
#include "app/front/FrameCapture.h"
#include "app/front/Gl.h"
#include "app/front/Gui.h"
#include "app/front/InputRouter.h"
#include "app/front/InputScript.h"
#include "app/front/KeyBindings.h"
#include "app/front/KeyNames.h"
#include "app/front/MainLoop.h"
#include "app/front/PageProbe.h"
#include "app/front/PauseMenu.h"
#include "app/front/ScreenInventory.h"
#include "app/front/SceneReader.h"
#include "app/front/SceneRenderer.h"
#include "app/front/UiLook.h"
#include "app/front/UiPainter.h"
#include "app/front/Window.h"
#include "common/SceneNames.h"
#include "app/front/WindowCapture.h"
#include "hud/GameSpeed.h"
#include "platform/ads/MobileAds.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/log/Debug.h"
#include "platform/render/Screen.h"
#include "platform/store/Files.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// The texts in the 3D world, turned to face the camera: drawn at their projected point.
void PaintWorldTexts(const SceneFrame& frame, const SceneRenderer& renderer, const UiLook& look, int height) {
    for (const WorldText& t : frame.texts) {
        float x, y, ppm;
        if (!renderer.Project(t.position, x, y, ppm)) continue;
        // Never below 12 px, so a pickup's label reads on a phone-sized window too.
        const float px = std::clamp(t.height * ppm, 12.0f, 200.0f);
        const float w = px * static_cast<float>(t.text.size()) * 0.7f + px, h = px * 1.3f;
        const int column = static_cast<int>(t.anchor) % 3, row = static_cast<int>(t.anchor) / 3;
        const float left = x - (column == 0 ? 0 : column == 1 ? w * 0.5f : w);
        const float top = static_cast<float>(height) - y + (row == 0 ? 0 : row == 1 ? h * 0.5f : h);
        look.Label({left, top - h, w, h}, t.text, px, t.color, t.anchor, true);
    }
}

// The pause panel walks with the D-pad and chooses with A, as with the arrows and Enter.
InputEvent AsPanelKey(const InputEvent& e) {
    if (e.kind != InputEvent::Kind::PadDown && e.kind != InputEvent::Kind::PadUp) return e;
    InputEvent key;
    key.kind = e.kind == InputEvent::Kind::PadDown ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
    key.key = e.text == "dpup" ? KeyCode::UpArrow : e.text == "dpdown" ? KeyCode::DownArrow
              : e.text == "a"  ? KeyCode::Return  : KeyCode::None;
    return key;
}

// F1: every binding over the game, its key and its gamepad button, inside the window at any size.
void PaintBindings(const UiLook& look, int width, int height) {
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const float u = std::min(w, h) / 540.0f;
    const float row = 30 * u, title = 56 * u, pad = 16 * u;
    const float panelHeight = std::min(h * 0.92f, row * static_cast<float>(BindingsSheet::Rows()) + title + 2 * pad);
    const float panelWidth = std::min(w - 40 * u, 760 * u);
    const Rect panel{(w - panelWidth) * 0.5f, (h - panelHeight) * 0.5f, panelWidth, panelHeight};
    look.Fill(panel, Color(0, 0, 0, 0.82f), 12 * u);
    look.Label({panel.x, panel.yMax() - title, panel.width, title}, "Controls (F1 closes)", 26 * u, Color(1, 0.84f, 0.3f),
               TextAnchor::MiddleCenter, false);
    BindingsSheet::Paint(look, {panel.x + pad, panel.y + pad, panel.width - 2 * pad, panel.height - title - 2 * pad}, row);
}

// The scene's settings screen, opened as a player would (its SET button), or false when the
// scene has none or it cannot be opened now.
bool OpenSceneSettings(World& world) {
    GameObject* set = world.Find(SceneNames::SettingsButton);
    Button* button = set ? set->GetComponent<Button>() : nullptr;
    return button && button->Click() && world.Find(SceneNames::SettingsPanel);
}

// The settings screen shut as a player would (its close button).
void CloseSceneSettings(World& world) {
    if (GameObject* close = world.Find("SettingsClose"))
        if (Button* b = close->GetComponent<Button>()) b->Click();
}

// The window follows what the game asks of full screen and vertical sync (the settings
// screen), once per change of the request; the request then says what the window became.
struct DisplayFollower {
    bool full = false, vsync = false;  // the requests last followed

    void Start(World& world, const Window& window) {
        full = window.fullscreen();
        vsync = window.vsync();
        Screen::SetFullScreen(full);
        world.time().vSyncCount = vsync ? 1 : 0;
    }
    void Follow(World& world, Window& window, bool fixedStep) {
        if (Screen::fullScreen() != full) {
            window.SetFullscreen(Screen::fullScreen());
            full = window.fullscreen();
            Screen::SetFullScreen(full);
        }
        const bool asked = world.time().vSyncCount > 0;
        if (asked != vsync) {
            // A fixed step paces itself; the request is kept for when it plays in real time.
            if (!fixedStep) window.SetVsync(asked);
            vsync = fixedStep ? asked : window.vsync();
            world.time().vSyncCount = vsync ? 1 : 0;
        }
    }
};

// The pause panel's display choices are kept for the next start, as the settings screen's are.
void KeepDisplayChoice(const std::string& key, bool on) {
    if (std::optional<std::string> refused = Settings::Change(key + "=" + (on ? "true" : "false")))
        Debug::LogWarning(*refused);
}

// What of a person's input still counts while a replay is watched: the window's own business.
bool ReachesTheWindow(const InputEvent& e) {
    using Kind = InputEvent::Kind;
    // Run applies this after the pause panel has had the event, so the panel still takes pointer
    // and arrow input during a replay.
    return e.kind == Kind::Quit || (e.kind == Kind::KeyDown && e.key == KeyCode::Escape) ||
           (e.kind == Kind::PadDown && e.text == "start");
}

}  // namespace

// Members are destroyed in reverse order, so window must stay declared before gui and renderer for
// its GL context to outlive them.
struct FrontEnd::Parts {
    std::unique_ptr<Window> window;
    Gui gui;
    SceneRenderer renderer;
    std::optional<InputScript> script;
    SceneFrame frame;
};

FrontEnd::FrontEnd(FrontOptions options, std::ostream& err)
    : options_(std::move(options)), err_(err), parts_(std::make_unique<Parts>()) {}

// The renderer and the GUI go before the window, whose GL context their objects live in.
FrontEnd::~FrontEnd() = default;

int FrontEnd::Open() {
    Parts& p = *parts_;
    if (options_.input) {
        std::string error;
        p.script = InputScript::Load(*options_.input, error);
        if (!p.script) {
            err_ << "nightsiege: " << error << '\n';
            return 2;
        }
    }
    std::string error;
    WindowOptions w;
    w.width = options_.width;
    w.height = options_.height;
    w.fullscreen = options_.fullscreen;
    w.vsync = options_.vsync && !options_.fixedStep;
    // Named as the game's menu entry, so the desktop shows the window under its entry's icon.
    const bool garage = options_.game == MenuIcon::Game::Garage;
    w.title = garage ? "Night Siege Garage" : "Night Siege";
    w.appId = garage ? NIGHTSIEGE_APP_ID ".garage" : NIGHTSIEGE_APP_ID;
    w.iconSide = kWindowIconSide;
    w.icon = MenuIcon::Rgba(options_.game, kWindowIconSide);
    p.window = Window::Open(w, error);
    if (!p.window || !p.gui.Init(*p.window, error) || !p.renderer.Init(error)) {
        err_ << "nightsiege: " << error
             << "\nnightsiege: the window needs a display ($DISPLAY or $WAYLAND_DISPLAY) with OpenGL 3.3; "
                "`nightsiege simulate` plays without one\n";
        return 4;
    }
    return 0;
}

// What one run of the loop keeps from frame to frame.
struct FrontEnd::Loop {
    Loop(World& w, std::function<void(World&)> step)
        : world(w), beforeStep(std::move(step)), router(w), painter(router.pointers(), router.keys()),
          ads(MobileAds::Of(w).network()) {}
    World& world;
    std::function<void(World&)> beforeStep;
    InputRouter router;
    UiPainter painter;
    PauseMenu pause;
    AdCards ads;
    WindowCapture capture;
    bool paused = false, quit = false, showBindings = false;
    int result = 0;
    // The game starts from the window as the command line made it (Run starts it).
    DisplayFollower display;
    // The pause panel's Settings opens the game's settings screen over the paused game; closing
    // it comes back to the panel.
    bool settingsOverPause = false;
    Clock::time_point last = Clock::now();
    std::vector<InputEvent> events;
    // The clock of the input file and the screenshot: game time, running on while the pause
    // panel is open, so a file that pauses can resume and a paused frame can be captured.
    double pausedFor = 0;
    int loadsShown = -1;   // the world's scene loads as last seen
    int framesToHide = 0;  // frames of a fresh scene still to step without showing
};

int FrontEnd::Run(World& world, const std::function<void(World&)>& beforeStep) {
    loop_ = std::make_unique<Loop>(world, beforeStep);
    ApplySize();
    Input::Reset();
    loop_->display.Start(world, *parts_->window);
    // Natively the loop runs here; in the browser each frame is a callback of the page's and
    // this call does not return.
    MainLoop::Run([this] { return Frame(); }, [this] { return Finish(); });
    return Finish();
}

void FrontEnd::ApplySize() {
    if (watchOnly_) return;  // the replay sets the screen it was recorded on
    Window& window = *parts_->window;
    World& world = loop_->world;
    Screen::SetResolution(window.drawableWidth(), window.drawableHeight());
    Screen::SetDpi(96.0f * window.pixelScale());
    AdNetwork& net = MobileAds::Of(world).network();
    net.screenWidth = Screen::width();
    net.screenHeight = Screen::height();
    // Canvases follow at once, so a click right after a resize hits what is drawn.
    for (Canvas* c : world.FindObjectsOfType<Canvas>()) c->Refresh();
}

// One game frame: its input, then its step. At fast-forward a drawn frame runs several, each of
// the frame's length and each with the input files' events of its own time, so the game is the
// one a 1x play of the same inputs makes; the window's own events come with the first.
void FrontEnd::GameFrame(bool withWindow, float dt) {
    Parts& p = *parts_;
    Window& window = *p.window;
    Loop& l = *loop_;
    World& world = l.world;
    InputRouter& router = l.router;
    PauseMenu& pause = l.pause;
    AdCards& ads = l.ads;
    bool& paused = l.paused;
    bool& quit = l.quit;
    bool& showBindings = l.showBindings;
    double& pausedFor = l.pausedFor;
    std::vector<InputEvent>& events = l.events;
    DisplayFollower& display = l.display;
    bool& settingsOverPause = l.settingsOverPause;
    const bool scripted = options_.screenshot || options_.input;
    {
        const double gameNow = world.time().timeAsDouble + pausedFor;

        // Input.
        events.clear();
        if (withWindow) window.Poll(gameNow, events);
        const size_t fromWindow = events.size();
        if (p.script) p.script->Poll(gameNow, events);
        for (auto& source : extraSources_) source->Poll(gameNow, events);
        auto layoutPause = [&] {
            pause.Layout(window.drawableWidth(), window.drawableHeight(), window.fullscreen(), window.vsync());
        };
        for (size_t i = 0; i < events.size(); ++i) {
            const InputEvent& e = events[i];
            InputRouter::Requests req;
            if (paused && settingsOverPause && e.kind == InputEvent::Kind::KeyDown && e.key == KeyCode::Escape) {
                CloseSceneSettings(world);
                continue;
            }
            if (paused && !settingsOverPause) {
                layoutPause();  // the page or the window may have changed since the last event
                switch (pause.Handle(AsPanelKey(e), Screen::height(), gameNow)) {
                    case PauseMenu::Action::Resume: paused = false; break;
                    case PauseMenu::Action::Settings:
                        if (OpenSceneSettings(world)) settingsOverPause = true;
                        else pause.ShowSettingsPage();
                        continue;
                    case PauseMenu::Action::Quit: quit = true; break;
                    case PauseMenu::Action::ToggleFullscreen:
                        window.SetFullscreen(!window.fullscreen());
                        Screen::SetFullScreen(window.fullscreen());
                        KeepDisplayChoice("display.full_screen", window.fullscreen());
                        break;
                    case PauseMenu::Action::ToggleVsync:
                        window.SetVsync(!window.vsync());
                        world.time().vSyncCount = window.vsync() ? 1 : 0;
                        KeepDisplayChoice("display.vsync", window.vsync());
                        break;
                    case PauseMenu::Action::None: break;
                }
            }
            if (watchOnly_ && !ReachesTheWindow(e)) continue;
            const bool pointer = e.kind == InputEvent::Kind::PointerDown || e.kind == InputEvent::Kind::PointerMove ||
                                 e.kind == InputEvent::Kind::PointerUp;
            if (!paused && pointer && ads.covering()) {
                ads.Handle(e, Screen::width(), Screen::height());
                continue;
            }
            router.Handle(e, req, paused && !settingsOverPause);
            if (req.quit) quit = true;
            if (req.toggleBindings) showBindings = !showBindings;
            if (req.togglePause) {
                paused = !paused;
                if (paused) pause.Open();
            }
            // A window losing the focus pauses, except under a script, which says so itself.
            if (req.focusLost && !paused && (i >= fromWindow || !scripted)) {
                paused = true;
                pause.Open();
            }
            if (req.resize) {
                // An input file asks the window; the window itself reports what it became.
                if (i >= fromWindow && !window.fullscreen())
                    window.Resize(static_cast<int>(req.resize->x / window.pixelScale()),
                                  static_cast<int>(req.resize->y / window.pixelScale()));
                ApplySize();
            }
        }
        if (paused && pause.Tick(gameNow) == PauseMenu::Action::Quit) quit = true;
        if (quit) return;
        if (settingsOverPause && !world.Find(SceneNames::SettingsPanel)) settingsOverPause = false;
        if (!paused) settingsOverPause = false;
        display.Follow(world, window, options_.fixedStep);

        // Step.
        if (!paused) {
            if (l.beforeStep) l.beforeStep(world);
            if (!watchOnly_) router.BeginFrame();
            if (beforeHook_) dt = beforeHook_(world, dt);
            const Clock::time_point t0 = Clock::now();
            world.Step(dt);
            stats_.stepMs.push_back(Ms(Clock::now() - t0));
            Input::EndFrame();
            if (afterHook_ && !afterHook_(world)) quit = true;
        } else {
            pausedFor += dt;
        }
    }
}

bool FrontEnd::Frame() {
    Parts& p = *parts_;
    Window& window = *p.window;
    Loop& l = *loop_;
    World& world = l.world;
    PauseMenu& pause = l.pause;
    AdCards& ads = l.ads;
    bool& paused = l.paused;
    bool& quit = l.quit;
    double& pausedFor = l.pausedFor;
    int& loadsShown = l.loadsShown;
    int& framesToHide = l.framesToHide;
    auto layoutPause = [&] {
        pause.Layout(window.drawableWidth(), window.drawableHeight(), window.fullscreen(), window.vsync());
    };
    if (quit) return false;
    {
        const Clock::time_point frameStart = Clock::now();
        float dt = std::chrono::duration<float>(frameStart - l.last).count();
        l.last = frameStart;
        dt = options_.fixedStep ? World::kHeadlessFrame : std::clamp(dt, 0.0f, kMaxFrame);
        const int frames = GameSpeed::StepsPerFrame(world);
        for (int f = 0; f < frames && !quit && (f == 0 || !paused); ++f) GameFrame(f == 0, dt);
        if (quit) return false;
        audio_->Update(world, paused);
        // A scene's first frames are not shown: the one of the switch has nothing started yet,
        // and in the next its starts briefly open panels that close a frame later.
        if (world.sceneLoads() != loadsShown) {
            loadsShown = world.sceneLoads();
            framesToHide = 2;
        }
        if (framesToHide > 0 && !paused && !quit) {
            --framesToHide;
            return true;
        }

        // Draw.
        const Clock::time_point d0 = Clock::now();
        const int width = window.drawableWidth(), height = window.drawableHeight();
        SceneReader::Read(world, p.frame);
        const Clock::time_point d1 = Clock::now();
        p.renderer.Draw(p.frame, width, height);
        if (options_.frameReport) {
            glFinish();  // the report parts the 3D scene's GPU time from the screens'
            stats_.readMs.push_back(Ms(d1 - d0));
            stats_.sceneMs.push_back(Ms(Clock::now() - d1));
        }
        p.gui.BeginFrame();
        {
            const UiLook look(p.gui, height);
            PaintWorldTexts(p.frame, p.renderer, look, height);
            if (overlay_) overlay_(world, p.renderer, look, width, height);
            l.painter.Paint(world, look, world.time().unscaledTimeAsDouble);
            ads.Paint(look, width, height);
            if (l.showBindings) PaintBindings(look, width, height);
            if (paused && !l.settingsOverPause) {
                layoutPause();
                pause.Paint(look);
            }
        }
        p.gui.EndFrame();
        glFinish();  // the drawing's cost includes the GPU's work
        stats_.AddDraw(Ms(Clock::now() - d0), p.renderer.stats().drawCalls, p.renderer.stats().instances,
                       zombieCounter_ ? zombieCounter_(world) : 0);

        PageProbe::Offer([&] {
            return ScreenInventory::Take(world, height, paused, paused && !l.settingsOverPause ? &pause : nullptr).dump();
        });

        // Captures.
        l.capture.Serve(width, height);
        if (options_.screenshot && world.time().timeAsDouble + pausedFor >= options_.after) {
            std::string error;
            if (!FrameCapture::WritePng(*options_.screenshot, width, height, error)) {
                err_ << "nightsiege: cannot write " << *options_.screenshot << ": " << error << '\n';
                l.result = 5;
            }
            quit = true;
        }
        window.Swap();

        // Pacing: vsync waits in Swap; without it, sleep to the frame rate the game asked for.
        if (!window.vsync() && !options_.fixedStep) {
            const int rate = world.time().targetFrameRate > 0 ? world.time().targetFrameRate : kDefaultFrameRate;
            const auto budget = std::chrono::duration<double>(1.0 / rate);
            const auto spent = Clock::now() - frameStart;
            if (spent < budget) MainLoop::Wait(budget - spent);
        }
    }
    return !quit;
}

int FrontEnd::Finish() {
    if (finished_) return loop_->result;
    finished_ = true;
    PlayerPrefs::Save();
    if (options_.frameReport) {
        FileResult r = Files::WriteFileAtomic(*options_.frameReport, stats_.Json() + "\n");
        if (!r.ok) err_ << "nightsiege: cannot write " << *options_.frameReport << ": " << r.error << '\n';
    }
    return loop_->result;
}
