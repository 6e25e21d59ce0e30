#include "platform/ui/InputTap.h"

namespace {
InputListener* listener = nullptr;
int depth = 0;  // inputs being handled now, outermost first
}  // namespace

void InputTap::SetListener(InputListener* l) { listener = l; }

InputListener* InputTap::Hear() { return depth == 0 ? listener : nullptr; }

InputTap::Handling::Handling() { ++depth; }
InputTap::Handling::~Handling() { --depth; }
