/*
 * Layers unsaved writes over committed values: reads consult the pending batch first, and Save
 * passes that batch to the derived store's Commit before folding it into the committed map.
 * Changes take a new revision number, so comparing Revision() reveals them.
 */
#include "platform/store/BufferedPreferenceStore.h"

#include <atomic>

// One sequence for all stores: a store's number never repeats in another store, even one
// built later at the same address.
static std::atomic<uint64_t> lastRevision{0};

BufferedPreferenceStore::BufferedPreferenceStore() : revision_(++lastRevision) {}

void BufferedPreferenceStore::Touch() { revision_ = ++lastRevision; }

void BufferedPreferenceStore::SetCommitted(ValueMap values) {
    committed_ = std::move(values);
    Touch();
}

void BufferedPreferenceStore::DropPending() {
    pending_ = PendingWrites{};
    Touch();
}

std::optional<PrefValue> BufferedPreferenceStore::Get(std::string_view key) const {
    // An entry settles the lookup even when it holds nullopt, the mark of a deleted key; falling
    // through would bring the committed value back.
    if (auto change = pending_.changes.find(key); change != pending_.changes.end()) {
        return change->second;
    }
    if (pending_.deleteAll) return std::nullopt;
    if (auto found = committed_.find(key); found != committed_.end()) return found->second;
    return std::nullopt;
}

void BufferedPreferenceStore::Set(std::string_view key, PrefValue value) {
    pending_.changes.insert_or_assign(std::string(key), std::move(value));
    Touch();
}

bool BufferedPreferenceStore::HasKey(std::string_view key) const { return Get(key).has_value(); }

void BufferedPreferenceStore::DeleteKey(std::string_view key) {
    // The deletion is recorded, not just dropped from the batch, because the key may exist in
    // committed_ and Commit must hear of it.
    pending_.changes.insert_or_assign(std::string(key), std::nullopt);
    Touch();
}

void BufferedPreferenceStore::DeleteAll() {
    // Earlier changes are moot once everything is wiped; later ones still apply. Set a, DeleteAll,
    // Set b leaves only b.
    pending_.changes.clear();
    pending_.deleteAll = true;
    Touch();
}

std::vector<PrefEntry> BufferedPreferenceStore::Entries() const {
    ValueMap merged = pending_.deleteAll ? ValueMap{} : committed_;
    for (const auto& [key, change] : pending_.changes) {
        if (change) {
            merged.insert_or_assign(key, *change);
        } else if (auto found = merged.find(key); found != merged.end()) {
            merged.erase(found);
        }
    }
    std::vector<PrefEntry> entries;
    entries.reserve(merged.size());
    for (auto& [key, value] : merged) entries.push_back({key, value});
    return entries;
}

bool BufferedPreferenceStore::Save() {
    if (!HasPendingWrites()) return true;
    // Either failure keeps pending_ whole, so reads still see the writes and HasPendingWrites
    // stays true.
    if (stopped_ || !Commit(pending_)) return false;
    // The wipe must precede the loop, or it would erase the values just written.
    if (pending_.deleteAll) committed_.clear();
    for (auto& [key, change] : pending_.changes) {
        if (change) {
            committed_.insert_or_assign(key, std::move(*change));
        } else if (auto found = committed_.find(key); found != committed_.end()) {
            committed_.erase(found);
        }
    }
    DropPending();
    return true;
}

bool BufferedPreferenceStore::HasPendingWrites() const {
    return pending_.deleteAll || !pending_.changes.empty();
}
