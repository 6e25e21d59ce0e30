#pragma once
// The game scene on a portrait screen of 540 x 960 pixels, with the front end's input router
// over it: tests press, drag and type as a person at the window would, with no display.
#include "app/front/InputRouter.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/WideLayout.h"
#include "platform/ui/RectTransform.h"
#include "scenes/SceneFixture.h"

#include <memory>
#include <string>

class FrontTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        Input::Reset();
        Resize(540, 960);
        Load();
        world->Advance(0.2f);  // past the start, when the weapon panel flashes on for a frame
        router = std::make_unique<InputRouter>(*world);
    }
    void TearDown() override {
        router.reset();
        Input::Reset();
        SceneTest::TearDown();
        Screen::SetResolution(1080, 1920);
    }

    void Resize(int w, int h) {
        Screen::SetResolution(w, h);
        if (!world) return;
        // As the next frame would: a wide window takes the wide layout before the canvases refresh.
        for (WideLayout* layout : world->FindObjectsOfType<WideLayout>()) layout->Follow();
        for (Canvas* c : world->FindObjectsOfType<Canvas>()) c->Refresh();
    }

    // The centre of a named object's rect in window pixels (origin top left), as a person sees it.
    Vector2 WindowCentre(const std::string& name) const {
        GameObject* o = world->Find(name);
        EXPECT_NE(o, nullptr) << name;
        if (!o) return {};
        Vector3 c[4];
        o->GetComponent<RectTransform>()->GetWorldCorners(c);
        return {(c[0].x + c[2].x) * 0.5f, static_cast<float>(Screen::height()) - (c[0].y + c[2].y) * 0.5f};
    }

    InputRouter::Requests Send(InputEvent::Kind kind, Vector2 at, int pointer = InputEvent::kMouse, bool paused = false) {
        InputEvent e;
        e.kind = kind;
        e.pointer = pointer;
        e.x = at.x;
        e.y = at.y;
        InputRouter::Requests r;
        router->Handle(e, r, paused);
        return r;
    }
    void Click(Vector2 at, int pointer = InputEvent::kMouse) {
        Send(InputEvent::Kind::PointerDown, at, pointer);
        Send(InputEvent::Kind::PointerUp, at, pointer);
    }
    InputRouter::Requests Key(KeyCode key, bool down, bool paused = false) {
        InputEvent e;
        e.kind = down ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
        e.key = key;
        InputRouter::Requests r;
        router->Handle(e, r, paused);
        return r;
    }
    void Press(KeyCode key) {
        Key(key, true);
        Key(key, false);
    }
    bool Shown(const std::string& name) const { return world->Find(name) != nullptr; }

    std::unique_ptr<InputRouter> router;
};
