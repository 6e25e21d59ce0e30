#include "app/front/PauseMenu.h"

#include "app/front/UiLook.h"

#include <algorithm>

void PauseMenu::Layout(int width, int height, bool fullscreen, bool vsync) {
    unit_ = std::max(0.5f, std::min(static_cast<float>(width) / 1280.0f, static_cast<float>(height) / 720.0f));
    std::vector<std::pair<std::string, Action>> entries;
    if (settings_) {
        entries = {{std::string("Full screen: ") + (fullscreen ? "on" : "off"), Action::ToggleFullscreen},
                   {std::string("Vertical sync: ") + (vsync ? "on" : "off"), Action::ToggleVsync},
                   {"Back", Action::None}};
    } else {
        entries = {{"Resume", Action::Resume}, {"Settings", Action::Settings}, {"Quit", Action::Quit}};
    }
    const float w = 420 * unit_, h = 78 * unit_, gap = 22 * unit_;
    const float total = static_cast<float>(entries.size()) * (h + gap) - gap;
    const float top = static_cast<float>(height) * 0.5f + total * 0.5f - 30 * unit_;
    const float x = (static_cast<float>(width) - w) * 0.5f;
    items_.clear();
    for (size_t i = 0; i < entries.size(); ++i)
        items_.push_back({entries[i].first, entries[i].second, {x, top - h - static_cast<float>(i) * (h + gap), w, h}});
    panel_ = {x - 40 * unit_, top - total - 40 * unit_, w + 80 * unit_, total + 150 * unit_};
    selected_ = std::clamp(selected_, 0, static_cast<int>(items_.size()) - 1);
}

int PauseMenu::ItemAt(float x, float y) const {
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i].rect.Contains({x, y})) return static_cast<int>(i);
    return -1;
}

PauseMenu::Action PauseMenu::Handle(const InputEvent& e, int screenHeight) {
    using Kind = InputEvent::Kind;
    const float y = static_cast<float>(screenHeight) - e.y;
    auto choose = [&](int i) {
        if (i < 0 || i >= static_cast<int>(items_.size())) return Action::None;
        const Item& item = items_[static_cast<size_t>(i)];
        // Back leaves the settings page; the rest is for the play loop.
        if (item.action == Action::None) {
            settings_ = !settings_;
            selected_ = 0;
        }
        return item.action;
    };
    switch (e.kind) {
        case Kind::PointerMove: hovered_ = ItemAt(e.x, y); break;
        case Kind::PointerDown: pressed_ = ItemAt(e.x, y); break;
        case Kind::PointerUp: {
            const int at = ItemAt(e.x, y);
            const int was = pressed_;
            pressed_ = -1;
            if (at >= 0 && at == was) return choose(at);
            break;
        }
        case Kind::KeyDown: {
            const int n = static_cast<int>(items_.size());
            if (n == 0) break;
            if (e.key == KeyCode::DownArrow || e.key == KeyCode::S || e.key == KeyCode::Tab) selected_ = (selected_ + 1) % n;
            if (e.key == KeyCode::UpArrow || e.key == KeyCode::W) selected_ = (selected_ + n - 1) % n;
            if (e.key == KeyCode::Return || e.key == KeyCode::Space) return choose(selected_);
            break;
        }
        default: break;
    }
    return Action::None;
}

void PauseMenu::Paint(const UiLook& look) const {
    look.Fill({-10000, -10000, 30000, 30000}, Color(0, 0, 0, 0.55f));
    look.Fill(panel_, Color(0.08f, 0.09f, 0.12f, 0.95f), 18 * unit_);
    look.Frame(panel_, Color(1, 1, 1, 0.15f), 2, 18 * unit_);
    const Rect title{panel_.x, panel_.yMax() - 100 * unit_, panel_.width, 90 * unit_};
    look.Label(title, settings_ ? "SETTINGS" : "PAUSED", 46 * unit_, Color(1, 0.84f, 0.2f), TextAnchor::MiddleCenter, false);
    for (size_t i = 0; i < items_.size(); ++i) {
        const int k = static_cast<int>(i);
        const ControlState state = k == pressed_ ? ControlState::Pressed : k == hovered_ ? ControlState::Hover
                                                                                         : ControlState::Normal;
        const Color base = items_[i].action == Action::Quit ? Color(0.55f, 0.1f, 0.1f, 0.95f) : Color(0.18f, 0.2f, 0.26f, 0.95f);
        look.Fill(items_[i].rect, UiLook::Tint(base, state), 12 * unit_);
        if (k == selected_) look.Frame(items_[i].rect, Color(1, 0.85f, 0.2f, 1), 3, 12 * unit_);
        look.Label(items_[i].rect, items_[i].label, 30 * unit_, Color::white(), TextAnchor::MiddleCenter, false);
    }
}
