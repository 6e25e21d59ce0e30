/*
 * Tracks the listener and how deeply input handling is nested, in state taken from the current
 * GameContext.
 */
#include "platform/ui/InputTap.h"

#include "platform/context/GameContext.h"

namespace {
struct TapState {
    InputListener* listener = nullptr;
    int depth = 0;  // inputs being handled now, outermost first
    // Depth restarts at 0, since the parent's open Handling guards never decrement this copy.
    static TapState Inherit(const TapState& parent) { return TapState{parent.listener, 0}; }
};
TapState& State() { return GameContext::Current().Get<TapState>(); }
}  // namespace

void InputTap::SetListener(InputListener* l) { State().listener = l; }

// Call this before constructing Handling, which raises depth and makes it return nullptr.
InputListener* InputTap::Hear() { return State().depth == 0 ? State().listener : nullptr; }

InputTap::Handling::Handling() { ++State().depth; }
InputTap::Handling::~Handling() { --State().depth; }
