/*
 * Makes a uniquely named folder with mkdtemp and deletes it on destruction; on failure path_ stays
 * empty and the destructor removes nothing.
 */
#include "platform/store/ScratchFolder.h"

#include <stdlib.h>

#include <system_error>

ScratchFolder::ScratchFolder(const std::string& prefix) {
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) return;
    std::string pattern = (base / (prefix + "-XXXXXX")).string();
    if (mkdtemp(pattern.data())) path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}
