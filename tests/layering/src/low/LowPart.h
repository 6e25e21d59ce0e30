#pragma once
// Includes of a folder's own headers and of the engine are always allowed.
#include "platform/core/Behaviour.h"
