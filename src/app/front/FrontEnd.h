#pragma once
// The window over any World: it steps the world at real time (or a fixed 1/60 s), draws its
// scene and screens, and feeds it what a person does. Scene-agnostic: `play` hands it the
// game scene, `garage` the garage scenes.
//
//   FrontEnd front(options, std::cerr);
//   if (int failed = front.Open()) return failed;
//   return front.Run(world, [&](World&) { pilot.Tick(); });
//
// One frame: the input sources (the window, an --input file, any added) are polled and routed
// (to the pause panel while paused, to an advertisement card while one covers the screen,
// else to the UI and the keys); unless paused the world steps by the real frame time clamped
// to 0.1 s; then the scene and the screens are read and drawn, a pending capture is written,
// and the frame is shown, waiting for vsync or sleeping to the frame rate the game asked for.
// Closing the window or choosing Quit ends the loop with the store flushed.
#include "app/front/AudioDevice.h"
#include "app/front/FrameStats.h"
#include "app/front/InputSource.h"
#include "app/session/MenuIcon.h"

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

class SceneRenderer;
class UiLook;
class World;

struct FrontOptions {
    int width = 1280, height = 720;          // window points
    bool fullscreen = false;
    bool vsync = true;
    bool fixedStep = false;                  // every frame 1/60 s of game time
    std::optional<std::string> screenshot;   // PNG written at `after` game seconds, then the loop ends
    double after = 0;
    std::optional<std::string> input;        // an input file to play
    std::optional<std::string> frameReport;  // JSON of the frame cost, written at the end
    MenuIcon::Game game = MenuIcon::Game::Zombies;  // whose name, desktop id and icon the window has
};

class FrontEnd {
public:
    static constexpr float kMaxFrame = 0.1f;     // s of game time one frame may advance at most
    static constexpr int kDefaultFrameRate = 60; // when the game asks for none
    static constexpr int kWindowIconSide = 64;   // pixels of the window's own icon

    FrontEnd(FrontOptions options, std::ostream& err);
    ~FrontEnd();
    FrontEnd(const FrontEnd&) = delete;
    FrontEnd& operator=(const FrontEnd&) = delete;

    // Opens the window and loads the input file: 0, or the exit code (2 bad input file,
    // 4 no window) with the reason written to `err`.
    int Open();
    // Runs until quit or the screenshot; 0, or 5 when the screenshot could not be written.
    // `beforeStep` runs before every world step (the autopilot plays there).
    int Run(World& world, const std::function<void(World&)>& beforeStep = {});

    // Seams for the sound and gamepad work.
    void SetAudioDevice(std::unique_ptr<AudioDevice> device) { audio_ = std::move(device); }
    void AddInputSource(std::unique_ptr<InputSource> source) { extraSources_.push_back(std::move(source)); }
    const FrameStats& stats() const { return stats_; }
    // Forgets the frames so far: the report then covers only what follows (a crowd's fight).
    void ResetStats() { stats_ = {}; }
    // How many zombies (or whatever the scene counts) are alive, for the frame report.
    void SetPopulationCounter(std::function<int(const World&)> counter) { zombieCounter_ = std::move(counter); }
    // Around every world step, after the input of the frame: `before` gets the frame time the
    // window chose and returns the one to step by (a recording rounds it to what it writes, a
    // replay gives its own); `after` runs when the step is done, and false ends the loop.
    using BeforeStep = std::function<float(World&, float)>;
    using AfterStep = std::function<bool(World&)>;
    void SetStepHooks(BeforeStep before, AfterStep after) {
        beforeHook_ = std::move(before);
        afterHook_ = std::move(after);
    }
    // Watching a replay: what a person does reaches the window alone (Esc and the pause panel,
    // closing), never the game, and the screen keeps the size the replay gives it.
    void WatchOnly() { watchOnly_ = true; }
    // Drawn each frame over the scene and under the screens (the game's markers on the field):
    // it gets the renderer of the frame just drawn and the window's drawable size.
    using Overlay = std::function<void(World&, const SceneRenderer&, const UiLook&, int width, int height)>;
    void SetOverlay(Overlay overlay) { overlay_ = std::move(overlay); }

private:
    struct Parts;
    struct Loop;

    // One frame of the loop: false once it ends (quit, the screenshot, a step hook's no).
    bool Frame();
    // One game frame's input and step; `withWindow`: the window's own events too.
    void GameFrame(bool withWindow, float dt);
    // Once, when the loop ends: the store flushed, the frame report written; Run's result.
    int Finish();
    void ApplySize();

    FrontOptions options_;
    std::ostream& err_;
    std::unique_ptr<Parts> parts_;
    std::unique_ptr<Loop> loop_;
    bool finished_ = false;
    std::unique_ptr<AudioDevice> audio_ = std::make_unique<NullAudioDevice>();
    std::vector<std::unique_ptr<InputSource>> extraSources_;
    FrameStats stats_;
    std::function<int(const World&)> zombieCounter_;
    BeforeStep beforeHook_;
    AfterStep afterHook_;
    bool watchOnly_ = false;
    Overlay overlay_;
};
