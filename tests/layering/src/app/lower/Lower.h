#pragma once
// A nested room below another room of the same folder.
#include "platform/core/Behaviour.h"
