#pragma once
// After a write the game counts on (a store commit, an atomic file): natively the file is
// already on the disk (synced before it was renamed or committed); in the browser the data
// folder is a copy in memory of the page's IndexedDB, which this sends there at once.
class StorageSync {
public:
    static void Persist();
};
