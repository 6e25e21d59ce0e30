/*
 * Keeps the pause panel's pages, selection and hold, and paints them. Layout turns the current
 * page into placed items, which Handle hits with the pointer or the keys and passes to Choose;
 * that either turns the page or hands an action to the caller. Quitting by key takes two calls:
 * Handle starts the hold and a later Tick reports it done. Layout has to run before the first
 * event and again after each page turn, as the items stay those of the old page until then.
 */
#include "app/front/PauseMenu.h"

#include "app/front/UiLook.h"

#include <algorithm>

void PauseMenu::Layout(int width, int height, bool fullscreen, bool vsync) {
    // The tighter side sets the scale, so the panel fits both ways: 1920 x 1080 gives 1.5, 1280 x
    // 1080 gives 1, and nothing goes below 0.5.
    unit_ = std::max(0.5f, std::min(static_cast<float>(width) / 1280.0f, static_cast<float>(height) / 720.0f));
    std::vector<std::pair<std::string, Action>> entries;
    if (page_ == Page::Settings) {
        entries = {{std::string("Full screen: ") + (fullscreen ? "on" : "off"), Action::ToggleFullscreen},
                   {std::string("Vertical sync: ") + (vsync ? "on" : "off"), Action::ToggleVsync},
                   {"Back", Action::None}};
    } else if (page_ == Page::ConfirmQuit) {
        entries = {{"Keep playing", Action::None}, {"Quit", Action::Quit}};
    } else {
        // An entry with Action::None turns a page inside Choose and never reaches the caller as a
        // choice.
        entries = {{"Resume", Action::Resume}, {"Settings", Action::Settings}, {"Quit", Action::None}};
    }
    const float w = 420 * unit_, h = 78 * unit_, gap = 22 * unit_;
    const float total = static_cast<float>(entries.size()) * (h + gap) - gap;
    // y grows upwards, so the list starts at its upper edge and steps down. Three entries at 720
    // high: total 278, top 360 + 139 - 30 = 469, first item's y 391.
    const float top = static_cast<float>(height) * 0.5f + total * 0.5f - 30 * unit_;
    const float x = (static_cast<float>(width) - w) * 0.5f;
    items_.clear();
    for (size_t i = 0; i < entries.size(); ++i)
        items_.push_back({entries[i].first, entries[i].second, {x, top - h - static_cast<float>(i) * (h + gap), w, h}});
    // 40 units of margin below the items and 110 above them, where Paint puts the title.
    panel_ = {x - 40 * unit_, top - total - 40 * unit_, w + 80 * unit_, total + 150 * unit_};
    selected_ = std::clamp(selected_, 0, static_cast<int>(items_.size()) - 1);
}

int PauseMenu::ItemAt(float x, float y) const {
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i].rect.Contains({x, y})) return static_cast<int>(i);
    return -1;
}

void PauseMenu::Turn(Page page) {
    page_ = page;
    selected_ = 0;
    holdSince_ = -1;
}

// Index 1 is Quit's place in Layout's ConfirmQuit list; reorder that list and this must follow.
bool PauseMenu::OnQuitConfirm() const { return page_ == Page::ConfirmQuit && selected_ == 1; }

// The main page's Quit and the other pages' Back and Keep playing turn pages; the rest is for
// the play loop. The confirmation's Quit quits at once for a tap; from the keys
// it only starts the hold.
PauseMenu::Action PauseMenu::Choose(int i, bool byPointer, double now) {
    if (i < 0 || i >= static_cast<int>(items_.size())) return Action::None;
    const Item& item = items_[static_cast<size_t>(i)];
    // Settings opens the game's settings screen (the play loop; ShowSettingsPage without one).
    if (page_ == Page::Main && item.label == "Settings") return Action::Settings;
    // The main page's Quit carries Action::None, so only its label tells it apart here.
    if (page_ == Page::Main && item.label == "Quit") Turn(Page::ConfirmQuit);
    else if (page_ != Page::Main && item.action == Action::None) Turn(Page::Main);
    else if (item.action == Action::Quit && !byPointer) {
        holdSince_ = now;
        return Action::None;
    } else return item.action;
    return Action::None;
}

PauseMenu::Action PauseMenu::Handle(const InputEvent& e, int screenHeight, double now) {
    using Kind = InputEvent::Kind;
    now_ = now;
    // Events count y from the top, the items' rects from the bottom: 100 on a 720 screen becomes
    // 620.
    const float y = static_cast<float>(screenHeight) - e.y;
    const bool enter = e.key == KeyCode::Return || e.key == KeyCode::Space;
    switch (e.kind) {
        case Kind::PointerMove: hovered_ = ItemAt(e.x, y); break;
        case Kind::PointerDown: pressed_ = ItemAt(e.x, y); break;
        case Kind::PointerUp: {
            const int at = ItemAt(e.x, y);
            const int was = pressed_;
            pressed_ = -1;
            // A tap counts only when it goes down and comes up on the same item; sliding off
            // cancels it.
            if (at >= 0 && at == was) return Choose(at, true, now);
            break;
        }
        case Kind::KeyDown: {
            const int n = static_cast<int>(items_.size());
            if (n == 0) break;
            const int before = selected_;
            if (e.key == KeyCode::DownArrow || e.key == KeyCode::S || e.key == KeyCode::Tab) selected_ = std::min(selected_ + 1, n - 1);
            if (e.key == KeyCode::UpArrow || e.key == KeyCode::W) selected_ = std::max(selected_ - 1, 0);
            // Moving to another item ends the hold; at either end of the list the selection stays,
            // and so does the hold.
            if (selected_ != before) holdSince_ = -1;
            // While a hold runs, further Enter presses are ignored, so they cannot restart its
            // clock.
            if (enter && holdSince_ < 0) return Choose(selected_, false, now);
            break;
        }
        case Kind::KeyUp:
            if (enter) holdSince_ = -1;  // let go before the hold was done: nothing happens
            break;
        default: break;
    }
    return Action::None;
}

PauseMenu::Action PauseMenu::Tick(double now) {
    now_ = now;
    // A hold begun at 10.0 s gives Quit at the first tick from 10.8 s on, and only while Quit is
    // still selected.
    if (holdSince_ < 0 || !OnQuitConfirm() || now - holdSince_ < kQuitHold) return Action::None;
    holdSince_ = -1;
    return Action::Quit;
}

const char* PauseMenu::Title() const {
    switch (page_) {
        case Page::Settings: return "SETTINGS";
        case Page::ConfirmQuit: return "QUIT THE GAME?";
        default: return "PAUSED";
    }
}

void PauseMenu::Paint(const UiLook& look) const {
    // Far larger than any window, so the dimming needs no screen size.
    look.Fill({-10000, -10000, 30000, 30000}, Color(0, 0, 0, 0.55f));
    look.Fill(panel_, Color(0.08f, 0.09f, 0.12f, 0.95f), 18 * unit_);
    look.Frame(panel_, Color(1, 1, 1, 0.15f), 2, 18 * unit_);
    const Rect title{panel_.x, panel_.yMax() - 100 * unit_, panel_.width, 90 * unit_};
    look.Label(title, Title(), 46 * unit_, Color(1, 0.84f, 0.2f), TextAnchor::MiddleCenter, false);
    for (size_t i = 0; i < items_.size(); ++i) {
        const int k = static_cast<int>(i);
        const ControlState state = k == pressed_ ? ControlState::Pressed : k == hovered_ ? ControlState::Hover
                                                                                         : ControlState::Normal;
        const Color base = items_[i].label == "Quit" ? Color(0.55f, 0.1f, 0.1f, 0.95f) : Color(0.18f, 0.2f, 0.26f, 0.95f);
        look.Fill(items_[i].rect, UiLook::Tint(base, state), 12 * unit_);
        if (k == selected_) look.Frame(items_[i].rect, Color(1, 0.85f, 0.2f, 1), 3, 12 * unit_);
        std::string label = items_[i].label;
        if (page_ == Page::ConfirmQuit && items_[i].action == Action::Quit && k == selected_) {
            label = "Quit (hold Enter)";
            if (holdSince_ >= 0) {
                // 0.4 s into the 0.8 s hold the bar covers half the button.
                const float share = static_cast<float>(std::clamp((now_ - holdSince_) / kQuitHold, 0.0, 1.0));
                Rect bar = items_[i].rect;
                bar.width *= share;
                look.Fill(bar, Color(0.85f, 0.2f, 0.15f, 0.95f), 12 * unit_);
            }
        }
        look.Label(items_[i].rect, label, 30 * unit_, Color::white(), TextAnchor::MiddleCenter, false);
    }
}
