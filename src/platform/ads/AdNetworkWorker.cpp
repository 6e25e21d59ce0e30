/*
 * Keeps a timeline behind one mutex and hands due ids to the main-thread queue from its own
 * thread. Tick and Run form a handshake of two counters: Tick raises the asked count and blocks,
 * Run posts what is due and raises the answered count to match.
 */
#include "platform/ads/AdNetworkWorker.h"

#include <algorithm>
#include <cassert>

// Unscaled time is a sum of float frame steps; a report due "at 0.5 s" must not miss the
// frame that lands a hair short of it.
static constexpr double kTimeEpsilon = 1e-6;

AdNetworkWorker::AdNetworkWorker(MainThreadQueuePtr queue, Deliver deliver)
    : queue_(std::move(queue)), deliver_(std::move(deliver)) {
    assert(queue_ && deliver_ && "the ad network needs the main-thread queue and a delivery");
    thread_ = std::thread([this] { Run(); });
}

AdNetworkWorker::~AdNetworkWorker() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    asked_.notify_one();
    thread_.join();
}

void AdNetworkWorker::Schedule(ReportId id, double due) {
    std::lock_guard lock(mutex_);
    timeline_.push_back({due, id});
}

void AdNetworkWorker::Cancel(ReportId id) {
    std::lock_guard lock(mutex_);
    std::erase_if(timeline_, [id](const Entry& entry) { return entry.id == id; });
}

size_t AdNetworkWorker::Tick(double now) {
    std::unique_lock lock(mutex_);
    tickTime_ = now;
    const uint64_t ticket = ++ticksAsked_;
    asked_.notify_one();
    // Waiting releases the mutex, which the thread needs to do its work. The count returned
    // therefore leaves out the reports just posted.
    answered_.wait(lock, [&] { return ticksAnswered_ >= ticket; });
    return timeline_.size();
}

void AdNetworkWorker::Run() {
    std::unique_lock lock(mutex_);
    while (true) {
        // The counters are compared before sleeping, so a tick asked before the thread got here is
        // not lost.
        asked_.wait(lock, [&] { return stopping_ || ticksAnswered_ < ticksAsked_; });
        if (stopping_) return;
        PostDue(tickTime_);
        ticksAnswered_ = ticksAsked_;
        answered_.notify_all();
    }
}

void AdNetworkWorker::PostDue(double now) {
    std::vector<Entry> due;
    // Entries not yet due move to the front and stay. With now at 0.4999999, an entry due at 0.5
    // counts as due, because 0.5 is below 0.5000009.
    auto split = std::stable_partition(timeline_.begin(), timeline_.end(),
                                       [now](const Entry& entry) { return entry.due > now + kTimeEpsilon; });
    due.assign(split, timeline_.end());
    timeline_.erase(split, timeline_.end());
    std::sort(due.begin(), due.end(),
              [](const Entry& a, const Entry& b) { return a.due != b.due ? a.due < b.due : a.id < b.id; });
    for (const Entry& entry : due) {
        // The closure carries its own copy of the delivery function, so it can still run after the
        // worker is destroyed.
        queue_->Post([deliver = deliver_, id = entry.id] { deliver(id); });
    }
}
