#include "app/autopilot/WatchedObjects.h"

#include "platform/core/World.h"

#include <algorithm>

const std::vector<GameObject*>& WatchedObjects::Look() {
    const std::vector<GameObject*>& all = world_.objects();
    // Most frames nothing was made: the newest object is still the newest.
    if (!all.empty() && marks_[0].get() == all.back()) return Prune();
    const size_t first = FirstNew();
    if (first == 0) found_.clear();  // nothing remembered is left: everything is new
    for (size_t i = first; i < all.size(); ++i)
        if (test_(*all[i])) found_.emplace_back(all[i]);
    for (size_t k = 0; k < kMarks; ++k) marks_[k] = k < all.size() ? Ref<GameObject>(all[all.size() - 1 - k]) : Ref<GameObject>();
    return Prune();
}

const std::vector<GameObject*>& WatchedObjects::Prune() {
    std::erase_if(found_, [](const Ref<GameObject>& o) { return !o; });
    alive_.clear();
    for (const Ref<GameObject>& o : found_) alive_.push_back(o.get());
    return alive_;
}

// Where the objects made since the last look begin: after the newest remembered object still in
// the scene, or 0 when none is.
size_t WatchedObjects::FirstNew() const {
    const std::vector<GameObject*>& all = world_.objects();
    for (const Ref<GameObject>& mark : marks_) {
        if (!mark) continue;
        const auto at = std::find(all.rbegin(), all.rend(), mark.get());
        if (at != all.rend()) return static_cast<size_t>(all.rend() - at);
    }
    return 0;
}
