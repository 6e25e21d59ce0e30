#include "platform/core/Object.h"

#include "platform/context/GameContext.h"

namespace {
// Instance ids count within one game, so a game's ids never depend on what ran before it.
struct InstanceIds {
    uint64_t next = 1;
};
}  // namespace

Object::Object() : block_(new RefBlock), instanceId_(GameContext::Current().Get<InstanceIds>().next++) {}

Object::Object(const Object&) : Object() {}

Object::~Object() {
    block_->alive = false;
    if (block_->handles == 0) {
        delete block_;
    } else {
        block_->ownerGone = true;  // the last handle frees it
    }
}
