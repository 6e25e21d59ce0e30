// The browser's twin: the page copies the data folder to IndexedDB (FS.syncfs), coalescing
// the writes of one frame into one copy.
#include "platform/store/StorageSync.h"

#include <emscripten/emscripten.h>

void StorageSync::Persist() {
    // The page's main thread owns the file system's IndexedDB side, whichever thread wrote.
    emscripten_async_run_script("if (Module.persistData) Module.persistData()", 0);
}
