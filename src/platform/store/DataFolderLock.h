#pragma once
// One game per data folder: an advisory lock on the folder itself, held for as long as this
// object lives. The kernel drops the lock when the holder ends in any way (an exit, a crash,
// kill -9), so a folder is never left locked by a game that is gone. Being the folder's, the
// lock cannot be lost with a file: deleting, replacing or planting "nightsiege.lock" lets no
// second game in. The holder writes its process id and command line into that file (never
// through a link), so that a refused game can say who has the folder.
//
//   DataFolderLock lock;
//   if (lock.Acquire(folder) == DataFolderLock::State::Busy) { report(lock.message()); return 2; }
#include <filesystem>
#include <string>

class DataFolderLock {
public:
    static constexpr const char* kFileName = "nightsiege.lock";

    enum class State {
        Free,         // not asked yet, or released
        Held,         // this process holds the folder
        Busy,         // another process holds it; message() names the folder and that process
        Unavailable,  // the folder cannot be opened or locked; message() says why, and the
                      // caller must not play there
    };

    DataFolderLock() = default;
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // Takes the folder's lock without waiting; creates the folder if needed.
    State Acquire(const std::filesystem::path& folder);
    void Release();

    State state() const { return state_; }
    const std::string& message() const { return message_; }

private:
    void WriteHolder(const std::filesystem::path& file) const;
    static std::string DescribeHolder(const std::filesystem::path& file);

    int fd_ = -1;
    State state_ = State::Free;
    std::string message_;
};
