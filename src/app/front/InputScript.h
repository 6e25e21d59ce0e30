#pragma once
// A file of timed input events that plays as if a person made them, for tests, bug reports
// and replays. One event a line, "<game seconds> <event> <arguments>"; '#' starts a comment;
// times never go back. Pixels are window pixels from the top left.
//
//   0.5  click 640 600          mouse press and release at (640, 600)
//   1.0  mouse down 640 600     mouse button down; "mouse move X Y", "mouse up X Y"
//   2.0  touch down 0 200 500   finger 0 down at (200, 500); "touch move F X Y", "touch up F X Y"
//   2.5  wheel 3                the mouse wheel turns 3 notches up (negative: down)
//   3.0  key press N            press and release N; "key down NAME", "key up NAME"
//   3.5  type Ada Lovelace      text typed into the focused field (the rest of the line)
//   4.0  resize 1024 768        the window's drawable area changes
//   5.0  focus lost             the window loses (or "focus gained": regains) the focus
//   9.0  quit                   the window is closed
#include "app/front/InputSource.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct TimedInput {
    double at = 0;  // game seconds
    InputEvent event;
};

class InputScript : public InputSource {
public:
    // The events of `text`, or the first fault as "line N: what is wrong".
    static std::optional<InputScript> Parse(const std::string& text, std::string& error);
    // The file's events, or "FILE: line N: ..." (or "cannot read FILE").
    static std::optional<InputScript> Load(const std::filesystem::path& file, std::string& error);

    void Poll(double gameSeconds, std::vector<InputEvent>& out) override;
    bool finished() const override { return next_ >= events_.size(); }

    const std::vector<TimedInput>& events() const { return events_; }
    // Game time of the last event; 0 for an empty file.
    double lastTime() const { return events_.empty() ? 0 : events_.back().at; }

private:
    std::vector<TimedInput> events_;
    size_t next_ = 0;
};
