#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/Joystick.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputTap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Writes down what it hears, one word an input.
class Ear : public InputListener {
public:
    std::vector<std::string> heard;
    Ear() { InputTap::SetListener(this); }
    ~Ear() override { InputTap::SetListener(nullptr); }
    void OnClick(Button& b) override { heard.push_back("click " + b.gameObject()->name); }
    void OnStick(Joystick& s, const Vector2& v) override {
        heard.push_back("stick " + s.gameObject()->name + " " + std::to_string(v.x) + "," + std::to_string(v.y));
    }
    void OnPointer(PointerEventKind kind, GameObject* target, const PointerEventData&) override {
        heard.push_back("pointer " + std::to_string(static_cast<int>(kind)) + " " + (target ? target->name : "-"));
    }
};

}  // namespace

// A recorder plays back what it heard; an input heard twice would be given twice.
TEST(InputTap, HearsEachOutermostInputOnceAndNeverTheGamesOwnMoves) {
    World world;
    auto* button = world.CreateGameObject("Fire")->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    GameObject* stickObject = world.CreateGameObject("Stick");
    auto* stick = stickObject->AddComponent<Joystick>();
    world.Step();

    Ear ear;
    button->Click();
    PointerEventData tap;
    EventSystem::PointerClick(button->gameObject(), tap);  // runs Click inside: one input
    stick->SetInput(3, 4);                                 // heard as given, before the clamp
    stick->Release();
    stick->SetInput(0.5f, 0);
    stickObject->SetActive(false);                         // the game lets go: no input
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(stick->Horizontal(), 0);
    const std::vector<std::string> want{"click Fire", "pointer 2 Fire", "stick Stick 3.000000,4.000000",
                                        "stick Stick 0.000000,0.000000", "stick Stick 0.500000,0.000000"};
    EXPECT_EQ(ear.heard, want);

    InputTap::SetListener(nullptr);
    button->Click();
    EXPECT_EQ(ear.heard.size(), want.size());
}
