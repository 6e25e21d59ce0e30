#pragma once
// A preference store that lives in memory, for tests. It behaves like the SQLite store:
// writes are pending until Save(), and Reopen() shows what a restart would find.
#include "platform/store/BufferedPreferenceStore.h"

class MemoryPreferenceStore : public BufferedPreferenceStore {
public:
    bool failSave = false;  // when true, Save() fails as a full disk would and keeps the writes pending; default false
    int commits = 0;        // commits that made writes durable so far (a restart could not lose them)

    // A restart: committed values stay, pending writes are lost.
    void Reopen() { DropPending(); }

protected:
    bool Commit(const PendingWrites& writes) override;
};
