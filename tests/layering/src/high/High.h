#pragma once
// A high folder building on the low one, as it may.
#include "low/LowPart.h"
