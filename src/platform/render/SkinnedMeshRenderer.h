#pragma once
// A renderer of an animated (skinned) model, such as a zombie's body (see Renderer).
#include "platform/render/Renderer.h"

class SkinnedMeshRenderer : public Renderer {};
