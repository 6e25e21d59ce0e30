/*
 * Counts each commit as the durable step, or logs and refuses while failSave is set.
 */
#include "platform/store/MemoryPreferenceStore.h"

#include "platform/log/Debug.h"

bool MemoryPreferenceStore::Commit(const PendingWrites&) {
    if (failSave) {
        Debug::LogError("Could not save preferences: the memory store is set to fail.");
        return false;
    }
    ++commits;
    return true;
}
