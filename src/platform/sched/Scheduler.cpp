/*
 * Runs the timed calls and coroutines of behaviours against one clock. Invocations live in a map
 * by id, while a heap orders their due times; cancelling erases the map entry and leaves the heap
 * entry to be skipped when it reaches the top. Routines are owned by a list and found through an
 * id index, and a pass resumes those whose wait is over. Callbacks may start, stop or cancel work
 * in the middle of a pass, so each pass fixes its set of candidates first, and the routine list is
 * not shrunk while it is being walked.
 */
#include "platform/sched/Scheduler.h"

#include <algorithm>

namespace {
// Frame times are sums of float steps; a timer due "at 2 s" must not miss the frame that
// lands a hair short of it.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

Scheduler::~Scheduler() { Clear(); }

void Scheduler::Invoke(Behaviour* owner, MethodKey key, std::function<void()> fn, double delay, double period) {
    uint64_t id = nextId_++;
    // A negative delay counts as 0.
    double due = time_.timeAsDouble + std::max(0.0, delay);
    invocations_.emplace(id, Invocation{owner, key, std::move(fn), due, period, time_.frameCount});
    // The sequence number breaks ties, so calls due at the same time run in the order they were
    // pushed.
    heap_.push({due, nextSeq_++, id});
    invocationsByOwner_[owner].push_back(id);
}

void Scheduler::CancelInvoke(Behaviour* owner, MethodKey key) {
    auto it = invocationsByOwner_.find(owner);
    if (it == invocationsByOwner_.end()) return;
    auto& ids = it->second;
    ids.erase(std::remove_if(ids.begin(), ids.end(),
                             [&](uint64_t id) {
                                 auto inv = invocations_.find(id);
                                 if (inv == invocations_.end() || !(inv->second.key == key)) return false;
                                 invocations_.erase(inv);
                                 return true;
                             }),
              ids.end());
    // IsInvoking(owner) only checks that the owner has an entry, so an empty list must not stay
    // behind.
    if (ids.empty()) invocationsByOwner_.erase(it);
}

void Scheduler::CancelInvoke(Behaviour* owner) {
    auto it = invocationsByOwner_.find(owner);
    if (it == invocationsByOwner_.end()) return;
    // The heap cannot remove from its middle, so its entries stay; RunDueInvocations drops any
    // whose id is no longer in the map.
    for (uint64_t id : it->second) invocations_.erase(id);
    invocationsByOwner_.erase(it);
}

bool Scheduler::IsInvoking(Behaviour* owner, MethodKey key) const {
    auto it = invocationsByOwner_.find(owner);
    if (it == invocationsByOwner_.end()) return false;
    return std::any_of(it->second.begin(), it->second.end(), [&](uint64_t id) {
        auto inv = invocations_.find(id);
        return inv != invocations_.end() && inv->second.key == key;
    });
}

bool Scheduler::IsInvoking(Behaviour* owner) const { return invocationsByOwner_.count(owner) != 0; }

void Scheduler::RunDueInvocations() {
    std::vector<uint64_t> ready;
    std::vector<HeapEntry> notYet;
    while (!heap_.empty() && heap_.top().due <= time_.timeAsDouble + kTimeEpsilon) {
        HeapEntry e = heap_.top();
        heap_.pop();
        auto it = invocations_.find(e.id);
        if (it == invocations_.end()) continue;  // cancelled
        if (it->second.scheduledFrame >= time_.frameCount) {
            notYet.push_back(e);  // scheduled this frame: runs next frame at the earliest
            continue;
        }
        ready.push_back(e.id);
    }
    // These go back only after the loop; pushed inside it, they would come to the top again and
    // the loop would never end.
    for (const HeapEntry& e : notYet) heap_.push(e);

    for (uint64_t id : ready) {
        auto it = invocations_.find(id);
        if (it == invocations_.end()) continue;  // cancelled by an earlier call of this pass
        // The call may cancel its own invocation, so it runs from a local; moving it out and
        // back spares a copy (and its allocation) per call.
        std::function<void()> fn = std::move(it->second.fn);
        bool repeating = it->second.period >= 0;
        if (!repeating) {
            Behaviour* owner = it->second.owner;
            // A one-shot is removed before its call, so inside fn IsInvoking no longer counts it,
            // and a new Invoke of the same method made there is kept.
            invocations_.erase(it);
            auto& ids = invocationsByOwner_[owner];
            ids.erase(std::remove(ids.begin(), ids.end(), id), ids.end());
            if (ids.empty()) invocationsByOwner_.erase(owner);
        } else {
            // The next time builds on the old due time, not on the clock, so late frames cause no
            // drift. With period 0.5, due 2.0 and the clock at 3.6, the call runs once and is due
            // at 2.5; it then catches up by one call per pass. The lower bound keeps a period of 0
            // moving forward.
            it->second.due += std::max(it->second.period, 1e-6);
            heap_.push({it->second.due, nextSeq_++, id});
        }
        fn();
        if (repeating) {
            auto again = invocations_.find(id);  // the call may have added or removed entries
            if (again != invocations_.end()) again->second.fn = std::move(fn);
        }
    }
}

RoutineHandle Scheduler::Start(Behaviour* owner, Routine routine) {
    if (!routine.valid()) return {};
    // The state is allocated on its own because promises keep a raw pointer to it, which must stay
    // valid when routines_ grows.
    auto st = std::make_unique<RoutineState>();
    RoutineState* r = st.get();
    r->id = nextId_++;
    r->owner = owner;
    r->time = &time_;
    r->root = std::move(routine);
    r->root.handle().promise().state = r;
    r->leaf = r->root.handle();
    routines_.push_back(std::move(st));
    routineById_[r->id] = r;
    ++routinesByOwner_[owner];
    RoutineHandle handle{r->id};
    // The first stretch runs right here, up to the first wait; a routine that never waits has
    // ended before the caller gets its handle.
    Resume(*r);  // may finish and free r
    return handle;
}

void Scheduler::Stop(RoutineHandle handle) {
    // Ids start at 1, so an empty handle finds nothing, and neither does the handle of a finished
    // routine; both calls do nothing.
    auto it = routineById_.find(handle.id);
    if (it == routineById_.end()) return;
    RoutineState* r = it->second;
    if (r->running) {
        r->stopped = true;  // finished once it suspends; its frame is executing now
        return;
    }
    Finish(*r);
}

void Scheduler::StopAll(Behaviour* owner) {
    // Deactivating an object stops its routines; most objects have none, and then this must
    // not cost a walk over everyone else's.
    if (routinesByOwner_.find(owner) == routinesByOwner_.end()) return;
    // The ids are collected first because Stop may erase from routines_, which would break the
    // loop over it.
    std::vector<RoutineHandle> mine;
    for (auto& r : routines_)
        if (r->owner == owner && !r->done) mine.push_back({r->id});
    for (RoutineHandle h : mine) Stop(h);
}

bool Scheduler::IsRunning(RoutineHandle handle) const {
    auto it = routineById_.find(handle.id);
    return it != routineById_.end() && !it->second->done && !it->second->stopped;
}

size_t Scheduler::activeRoutines() const { return routineById_.size(); }

bool Scheduler::Due(const RoutineState& r) const {
    if (r.done || r.stopped || r.running) return false;
    if (time_.frameCount <= r.suspendedFrame) return false;
    switch (r.wait) {
        case WaitKind::NextFrame:
            return true;
        case WaitKind::Seconds:
            // With until at 2.0, a clock of 1.9999995 is enough, since adding the epsilon gives
            // 2.0000005.
            return time_.timeAsDouble + kTimeEpsilon >= r.until;
        case WaitKind::RealSeconds:
            return time_.unscaledTimeAsDouble + kTimeEpsilon >= r.until;
        case WaitKind::Until:
            // An empty function counts as true; calling it would throw.
            return !r.predicate || r.predicate();
        case WaitKind::None:
            return false;
    }
    return false;
}

void Scheduler::Resume(RoutineState& r) {
    r.running = true;
    r.wait = WaitKind::None;
    // The leaf is copied because resuming may store a new one: the routine can enter or leave
    // nested routines before its next wait.
    std::coroutine_handle<> leaf = r.leaf;
    leaf.resume();
    r.running = false;
    // Finish may free r, so nothing may touch it after this line.
    if (r.done || r.stopped) Finish(r);
}

void Scheduler::Finish(RoutineState& r) {
    // Removing the id first makes a second Finish harmless, including one reached from a
    // destructor that root.Reset() runs.
    if (routineById_.erase(r.id) == 0) return;
    auto count = routinesByOwner_.find(r.owner);
    if (--count->second == 0) routinesByOwner_.erase(count);
    r.done = true;
    r.predicate = nullptr;
    // Destroying the root frame also destroys its locals and any nested Routine objects it holds.
    r.root.Reset();
    // Inside RunDueRoutines an erase would shift the elements under its index, so that pass
    // removes done entries itself at its end.
    if (!walkingRoutines_) {
        routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](const auto& p) { return p->done; }),
                        routines_.end());
    }
}

void Scheduler::RunDueRoutines() {
    walkingRoutines_ = true;
    size_t n = routines_.size();  // routines started during the pass wait for the next frame
    for (size_t i = 0; i < n; ++i) {
        // The list is indexed afresh each time because a resumed routine may start another and
        // make the vector reallocate.
        RoutineState* r = routines_[i].get();
        if (Due(*r)) Resume(*r);
    }
    walkingRoutines_ = false;
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](const auto& p) { return p->done; }),
                    routines_.end());
}

void Scheduler::Clear() {
    for (auto& r : routines_) r->root.Reset();
    routines_.clear();
    routineById_.clear();
    routinesByOwner_.clear();
    invocations_.clear();
    invocationsByOwner_.clear();
    // The id counters are not reset, so a handle from before the clear cannot match a routine
    // started later.
    heap_ = {};
}
