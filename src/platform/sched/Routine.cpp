/*
 * Ties coroutine frames to the scheduler's RoutineState: awaiting a nested routine passes control
 * down to it, a primitive wait records when to resume, and a finished frame returns control to its
 * parent or marks the whole routine done.
 */
#include "platform/sched/Routine.h"

#include "platform/log/Debug.h"
#include "platform/sched/Scheduler.h"

#include <exception>
#include <string>

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(std::coroutine_handle<promise_type> h) noexcept {
    promise_type& p = h.promise();
    // A stopped routine, for example one that threw, must not carry on in its parent; control goes
    // back to whoever resumed it instead.
    if (p.continuation && p.state && !p.state->stopped) return p.continuation;
    if (p.state) p.state->done = true;
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    // A routine that throws ends, nested parents included; the game goes on.
    try {
        throw;
    } catch (const std::exception& e) {
        Debug::LogError(std::string("A routine stopped on an exception: ") + e.what());
    } catch (...) {
        Debug::LogError("A routine stopped on an unknown exception.");
    }
    if (state) state->stopped = true;
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    promise_type& child = handle_.promise();
    // The child shares the parent's state, so a wait inside it suspends the whole started routine.
    child.state = parent.promise().state;
    child.continuation = parent;
    return handle_;
}

void RoutineWait::await_suspend(Routine::Handle h) {
    RoutineState* st = h.promise().state;
    st->leaf = h;
    st->wait = kind;
    st->predicate = std::move(predicate);
    // Due asks for a frame count above this one, so even Seconds{0} waits for a later frame.
    st->suspendedFrame = st->time->frameCount;
    if (kind == WaitKind::Seconds) st->until = st->time->timeAsDouble + seconds;
    if (kind == WaitKind::RealSeconds) st->until = st->time->unscaledTimeAsDouble + seconds;
}
