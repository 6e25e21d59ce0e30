#pragma once
// A folder of its own under the system's temporary folder, removed with everything in it when
// the object goes. Work that must not touch the player's data folder runs in one.
//
//   ScratchFolder scratch("nightsiege-report");
//   if (scratch.path().empty()) { /* none could be made */ }
#include <filesystem>
#include <string>

class ScratchFolder {
public:
    // A new folder named prefix-XXXXXX; path() is empty when none could be made.
    explicit ScratchFolder(const std::string& prefix);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};
