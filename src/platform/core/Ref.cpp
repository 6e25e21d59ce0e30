/*
 * Recorders nest: each saves the one active before it and restores it on destruction, so they must
 * end in reverse order.
 */
#include "platform/core/Ref.h"

#include <algorithm>

thread_local RefCopyRecorder* RefCopyRecorder::active_ = nullptr;

RefCopyRecorder::RefCopyRecorder() : previous_(active_) { active_ = this; }

RefCopyRecorder::~RefCopyRecorder() { active_ = previous_; }

void RefCopyRecorder::Remove(RefBase* r) {
    // Searches newest first; next(it).base() is the forward iterator to the same element.
    auto it = std::find(refs_.rbegin(), refs_.rend(), r);
    if (it != refs_.rend()) refs_.erase(std::next(it).base());
}
