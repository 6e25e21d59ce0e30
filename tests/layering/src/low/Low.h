#pragma once
// A low folder that reaches up into the folder built on it: the include check must refuse it.
#include "high/High.h"
#include "low/LowPart.h"
