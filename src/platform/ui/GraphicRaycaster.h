#pragma once
// Marks a canvas as receiving pointer input; EventSystem::Raycast only hits graphics under
// a canvas that carries one.
#include "platform/core/Component.h"

class GraphicRaycaster : public Component {};
