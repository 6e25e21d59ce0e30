#include "platform/context/GameContext.h"

#include <atomic>
#include <cassert>

namespace {
// The facades' way to the game that runs now, one pair per thread: the context of the
// innermost Scope, and the newest context alive. These two pointers are the only state the
// static names keep themselves; everything they reach lives in a context.
thread_local GameContext* entered = nullptr;
thread_local GameContext* newest = nullptr;
// Slot numbers only: a number names a kind of state, the same in every context.
std::atomic<size_t> slotsHandedOut{0};
}  // namespace

size_t GameContext::NewSlot() { return slotsHandedOut.fetch_add(1, std::memory_order_relaxed); }

GameContext::GameContext() : older_(newest) {
    if (older_) older_->newer_ = this;
    newest = this;
}

GameContext::GameContext(const GameContext& parent) : GameContext() {
    for (size_t slot : parent.made_) {
        if (std::unique_ptr<Slot> copy = parent.slots_[slot]->Inherited()) Make(slot, std::move(copy));
    }
}

GameContext::GameContext(LooseTag) : listed_(false) {}

GameContext::~GameContext() {
    assert(entered != this && "a Scope outlived its context");
    {
        // What a state's destructor reaches through the static names is its own context's.
        Scope in(*this);
        // Newest first; a state made again while another goes is undone in its turn.
        while (!made_.empty()) {
            std::unique_ptr<Slot> doomed = std::move(slots_[made_.back()]);
            made_.pop_back();
            doomed.reset();
        }
    }
    if (!listed_) return;
    if (newer_) newer_->older_ = older_;
    if (older_) older_->newer_ = newer_;
    if (newest == this) newest = older_;
}

GameContext& GameContext::Loose() {
    thread_local GameContext loose{LooseTag{}};
    return loose;
}

GameContext& GameContext::Current() {
    if (entered) return *entered;
    if (newest) return *newest;
    return Loose();
}

GameContext::Scope::Scope(GameContext& context) : previous_(entered) { entered = &context; }
GameContext::Scope::~Scope() { entered = previous_; }

GameContext::Slot& GameContext::Make(size_t slot, std::unique_ptr<Slot> state) {
    if (slot >= slots_.size()) slots_.resize(slot + 1);
    slots_[slot] = std::move(state);
    made_.push_back(slot);
    return *slots_[slot];
}
