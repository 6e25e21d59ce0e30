#pragma once
// Whole-file access for the data folder. Writes are atomic: a temporary file beside the target
// is written, synced and renamed over it, so a crash leaves either the old or the new content.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// What a file operation did; error says what went wrong, for the log.
struct FileResult {
    bool ok = false;
    std::string error;
};

class Files {
public:
    // Replaces path's content with bytes. On failure the old file is untouched and no temporary
    // file is left behind.
    static FileResult WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes);
    // The whole content, or nullopt when path is not a readable regular file.
    static std::optional<std::string> ReadFile(const std::filesystem::path& path);
    static bool FileExists(const std::filesystem::path& path);
    // What stands at path when it is there but is no regular file ("a named pipe (FIFO)", "a
    // folder", ...), else nullopt. Opening a FIFO to read waits for a writer that never comes,
    // so every reader of the data folder asks this first.
    static std::optional<std::string> NotAFile(const std::filesystem::path& path);
    // A free name beside path for a file kept out of the game's way: "<name>.<tag>-<UTC time>",
    // then "-2", "-3", ... when that is taken.
    static std::filesystem::path AsideName(const std::filesystem::path& path, const std::string& tag);
    // Renames from to to in one step (same folder, so never a copy).
    static FileResult MoveFile(const std::filesystem::path& from, const std::filesystem::path& to);
    // Removes a file (never a folder); ok when the file is gone afterwards, also if it was absent.
    static FileResult DeleteFile(const std::filesystem::path& path);

    // Test seam: while set, every WriteFileAtomic fails just before its rename, the last step,
    // after the temporary file has been fully written and synced.
    static void SetFailBeforeRenameForTesting(bool fail);
};
