#pragma once
// Hears every input the player side gives the scene (InputTap) and writes it down frame by
// frame in a recording's form; InputPlayer gives the written inputs back to a scene. Objects
// are named by name and by their place among the objects of that name, so a second play of the
// same run finds the same ones.
//
//   InputRecorder recorder(world);        // listens from here on
//   pilot.Tick(); recorder.EndFrame(frame); world.Step();
#include "app/recordings/RunRecording.h"
#include "platform/store/Json.h"
#include "platform/ui/InputTap.h"

#include <map>
#include <string>
#include <vector>

class World;

class InputRecorder : public InputListener {
public:
    explicit InputRecorder(World& world);
    ~InputRecorder() override;
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    // The inputs heard since the last call, as the frame about to be stepped; nullopt-like
    // (empty inputs) when nothing changed. Joysticks count once, as they stand now.
    RecordedFrame EndFrame(long long frame);

    void OnClick(Button& button) override;
    void OnStick(Joystick& stick, const Vector2& input) override;
    void OnPointer(PointerEventKind kind, GameObject* target, const PointerEventData& data) override;
    void OnToggle(Toggle& toggle) override;
    void OnSlider(Slider& slider, float t) override;
    void OnScroll(ScrollRect& view, const Vector2& position) override;
    void OnType(InputField& field, const std::string& text) override;
    void OnEndEdit(InputField& field) override;
    void OnKey(KeyCode key, bool down) override;
    void OnAdClosed() override;

private:
    struct ScreenSize {
        int width = 0, height = 0;
        float dpi = 0;
    };
    void Heard(Json input);   // one more input of this frame, unless the game gave it itself
    ScreenSize screen_;       // as last written down (at the start: as the replay starts)
    World& world_;
    std::vector<std::string> heard_;
    std::map<std::string, Vector2> sticksNow_;   // by the joystick's name and place, this frame
    std::map<std::string, Vector2> sticksLast_;  // as last written down
};

class InputPlayer {
public:
    explicit InputPlayer(World& world) : world_(world) {}
    // Gives one recorded input to the scene. False (with why) when it names nothing there or
    // cannot be read: the run has already gone another way.
    bool Give(const std::string& input, std::string& why);

private:
    World& world_;
};
