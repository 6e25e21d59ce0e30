#pragma once
// Hides `target` while any of `screens` is shown, and shows it again once none is: a hint that
// would otherwise lie over a panel's own lines (the tutorial's "Follow the hand" under the
// shops' purchase message and the placement buttons). With `onlyWith` set it also shows only
// while one of those is shown ("Follow the hand" goes by night, when no hand points).
// Sits on an object that stays active.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

#include <vector>

class GameObject;

class HiddenWhileOpen : public Behaviour {
public:
    Ref<GameObject> target;                // what gives way
    std::vector<Ref<GameObject>> screens;  // what it gives way to
    std::vector<Ref<GameObject>> onlyWith; // when not empty, what must be shown for it to show

    void LateUpdate() override;
};
