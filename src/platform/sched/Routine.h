#pragma once
// Resumable routines as C++20 coroutines. A behaviour's member coroutine returns Routine
// and is started with StartCoroutine; inside it, co_await one of:
//   NextFrame{}        resume on the next frame's routine pass
//   Seconds{t}         resume on the first frame at or after t seconds of game time
//   RealSeconds{t}     the same in unscaled time (runs while the game is paused)
//   Until{pred}        resume on the first later frame where pred() is true
//   another Routine    run it nested; resume when it finishes
//
// GCC 12 destroys a capturing lambda written inside a co_await expression twice
// (`co_await Until{[p] {...}}` frees p's count twice). Name the wait first:
//   Until answered([p] { return p->ready; });
//   co_await answered;
#include <coroutine>
#include <functional>
#include <utility>

struct RoutineState;

class Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;          // the started routine this frame belongs to
        std::coroutine_handle<> continuation;   // the routine awaiting this one, if nested

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    Handle handle() const { return handle_; }
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }

    // Awaiting a routine from another runs it nested.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}

private:
    Handle handle_;
};

enum class WaitKind { None, NextFrame, Seconds, RealSeconds, Until };

// Shared base of the primitive waits: records what the routine waits for.
struct RoutineWait {
    WaitKind kind;
    double seconds = 0;
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

struct NextFrame : RoutineWait {
    NextFrame() : RoutineWait{WaitKind::NextFrame, 0, {}} {}
};
struct Seconds : RoutineWait {
    explicit Seconds(double t) : RoutineWait{WaitKind::Seconds, t, {}} {}
};
struct RealSeconds : RoutineWait {
    explicit RealSeconds(double t) : RoutineWait{WaitKind::RealSeconds, t, {}} {}
};
struct Until : RoutineWait {
    explicit Until(std::function<bool()> pred) : RoutineWait{WaitKind::Until, 0, std::move(pred)} {}
};

// Names one started routine so it can be stopped. Empty when nothing was started.
struct RoutineHandle {
    unsigned long long id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};
