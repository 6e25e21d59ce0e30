#pragma once
// Base of everything a Ref can point at (game objects and components). It owns the small
// liveness block that weak handles share, so a handle can tell that its target is gone.
#include <cstdint>

// Shared between an object and the handles pointing at it. Main thread only, so the
// counts are plain integers.
struct RefBlock {
    uint32_t handles = 0;  // live Ref copies
    bool alive = true;     // false once the target has been destroyed
    bool ownerGone = false;
};

class Object {
public:
    Object();
    // A copy is a new object: it gets its own liveness block, never the source's.
    Object(const Object&);
    Object& operator=(const Object&) { return *this; }
    virtual ~Object();

    RefBlock* refBlock() const { return block_; }
    // Creation order across the world; searches and queries sort by it.
    uint64_t instanceId() const { return instanceId_; }

private:
    RefBlock* block_;
    uint64_t instanceId_;
};
