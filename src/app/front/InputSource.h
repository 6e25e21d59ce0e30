#pragma once
// Where a person's input comes from. The window is one source; an input file is another; a
// gamepad can be added as a third. Each frame the play loop asks every source for the events
// that are due and feeds them, in order, to the same router.
#include "app/front/InputEvent.h"

#include <vector>

class InputSource {
public:
    virtual ~InputSource() = default;
    // Appends the events due by `gameSeconds` (the game time the coming frame starts at).
    virtual void Poll(double gameSeconds, std::vector<InputEvent>& out) = 0;
    // True once the source will never report anything again (an input file played out).
    virtual bool finished() const { return false; }
};
