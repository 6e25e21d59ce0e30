#pragma once
// A nested room building on the room beside it: allowed only when that room is in its list.
#include "app/lower/Lower.h"
