#pragma once
// One row of a zombie's drop table: which pickup template may fall out of a dead zombie and
// how likely it is next to the other rows. Only the ratios between the rows' weights matter.
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

struct DropItem {
    Ref<GameObject> prefab;  // the pickup template copied at the body's position; absent rows drop nothing
    float dropChance = 0;    // weight of this row against the others, >= 0; default 0
};
