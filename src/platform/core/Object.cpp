/*
 * Gives each object a rising id and a liveness block, which is freed by whichever goes last, the
 * object or its final handle.
 */
#include "platform/core/Object.h"

namespace {
uint64_t g_nextInstanceId = 1;
}

Object::Object() : block_(new RefBlock), instanceId_(g_nextInstanceId++) {}

Object::Object(const Object&) : Object() {}

Object::~Object() {
    block_->alive = false;
    if (block_->handles == 0) {
        delete block_;
    } else {
        block_->ownerGone = true;  // the last handle frees it
    }
}
