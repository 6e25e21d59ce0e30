#pragma once
// The night's fast-forward: the 2x button on the night's controls. The window asks
// StepsPerFrame how many game frames to run for each frame it draws; every one of them is a
// whole frame of the usual length with its fixed physics steps, so a night played at 2x is the
// same game as at 1x, only seen half as often. It falls back to 1x whenever the night's
// controls hide (by day) and while a menu is open over the night.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

#include <vector>

class GameObject;
class Text;
class World;

class GameSpeed : public Behaviour {
public:
    static constexpr int kFast = 2;  // game frames per drawn frame at fast-forward

    Ref<Text> caption;                   // the button's caption: "2x", or "2x ON" while fast
    std::vector<Ref<GameObject>> menus;  // screens that stop the fast-forward while shown

    static constexpr const char* kOff = "2x";
    static constexpr const char* kOn = "2x ON";

    // Fast-forward on, or back to 1x (the button's listener).
    void Toggle();
    bool fast() const { return fast_; }

    void Update() override;
    void OnDisable() override;

    // Game frames to run for one drawn frame: kFast while a shown GameSpeed is on, else 1.
    static int StepsPerFrame(const World& world);

private:
    void Set(bool fast);
    bool MenuOpen() const;

    bool fast_ = false;
};
