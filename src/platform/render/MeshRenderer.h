#pragma once
// A static mesh renderer (see Renderer).
#include "platform/render/Renderer.h"

class MeshRenderer : public Renderer {};
