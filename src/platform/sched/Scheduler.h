#pragma once
// Timed invocations and routines of behaviours. One per world; behaviours reach it through
// their own Invoke/StartCoroutine members. An invocation is keyed by its owner and method,
// which is what cancelling "by name" means here.
// The one thing of core a scheduler needs: the world's clock, a struct of numbers, which its
// timers run on. The world owning its scheduler is the other way of the tie.
#include "platform/core/Time.h"
#include "platform/sched/Routine.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <queue>
#include <unordered_map>
#include <vector>

class Behaviour;

// The identity of a member function, comparable across calls.
struct MethodKey {
    std::array<unsigned char, 16> bytes{};
    template <class M>
    static MethodKey Of(M method) {
        static_assert(sizeof(M) <= 16, "member function pointer too large for a key");
        MethodKey k;
        std::memcpy(k.bytes.data(), &method, sizeof(M));
        return k;
    }
    bool operator==(const MethodKey&) const = default;
};

struct RoutineState {
    uint64_t id = 0;
    Behaviour* owner = nullptr;
    Routine root;
    std::coroutine_handle<> leaf;   // the innermost frame, resumed when the wait is over
    WaitKind wait = WaitKind::None;
    double until = 0;               // time the Seconds/RealSeconds wait ends
    std::function<bool()> predicate;
    int suspendedFrame = 0;         // never resumed in the frame it suspended
    bool running = false;
    bool done = false;
    bool stopped = false;
    const Time* time = nullptr;
};

class Scheduler {
public:
    explicit Scheduler(const Time& time) : time_(time) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Invocations. period < 0 means one-shot.
    void Invoke(Behaviour* owner, MethodKey key, std::function<void()> fn, double delay, double period);
    void CancelInvoke(Behaviour* owner, MethodKey key);
    void CancelInvoke(Behaviour* owner);
    bool IsInvoking(Behaviour* owner, MethodKey key) const;
    bool IsInvoking(Behaviour* owner) const;
    size_t pendingInvocations() const { return invocations_.size(); }

    // Routines.
    RoutineHandle Start(Behaviour* owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(Behaviour* owner);
    bool IsRunning(RoutineHandle handle) const;
    size_t activeRoutines() const;

    // The frame's two passes.
    void RunDueInvocations();
    void RunDueRoutines();
    // Drops everything (world teardown).
    void Clear();

private:
    struct Invocation {
        Behaviour* owner;
        MethodKey key;
        std::function<void()> fn;
        double due;
        double period;
        int scheduledFrame;
    };
    struct HeapEntry {
        double due;
        uint64_t seq;
        uint64_t id;
        bool operator>(const HeapEntry& o) const { return due != o.due ? due > o.due : seq > o.seq; }
    };
    bool Due(const RoutineState& r) const;
    void Resume(RoutineState& r);
    void Finish(RoutineState& r);

    const Time& time_;
    uint64_t nextId_ = 1;
    uint64_t nextSeq_ = 1;
    std::unordered_map<uint64_t, Invocation> invocations_;
    std::priority_queue<HeapEntry, std::vector<HeapEntry>, std::greater<>> heap_;
    std::unordered_map<Behaviour*, std::vector<uint64_t>> invocationsByOwner_;
    std::vector<std::unique_ptr<RoutineState>> routines_;
    std::unordered_map<uint64_t, RoutineState*> routineById_;
    std::unordered_map<Behaviour*, int> routinesByOwner_;  // unfinished routines per behaviour
    bool walkingRoutines_ = false;
};
