/*
 * Keeps a bounded set of recordings in one folder. Add writes the new file under a free name, then
 * asks Kept for the recordings sorted by age and deletes from the front until kKept remain. Kept
 * answers with an empty list when the folder is absent or is a link, so nothing is deleted then.
 */
#include "app/recordings/ReplaysFolder.h"

#include <algorithm>
#include <ctime>

namespace {

std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

// The error code keeps an entry whose type cannot be read from throwing; it just does not count as
// a recording.
bool IsRecording(const std::filesystem::directory_entry& entry) {
    const std::string name = entry.path().filename().string();
    std::error_code error;
    return entry.is_regular_file(error) && name.starts_with("game-") && name.ends_with(".jsonl");
}

}  // namespace

std::vector<std::filesystem::path> ReplaysFolder::Kept(const std::filesystem::path& dataFolder) {
    struct Found {
        std::filesystem::file_time_type time;
        std::filesystem::path path;
    };
    std::vector<Found> found;
    std::error_code error;
    // Through a link the oldest files of some other folder would be deleted.
    if (std::filesystem::symlink_status(dataFolder / kName, error).type() != std::filesystem::file_type::directory)
        return {};
    for (const auto& entry : std::filesystem::directory_iterator(dataFolder / kName, error)) {
        if (!IsRecording(entry)) continue;
        std::error_code timeError;
        found.push_back({entry.last_write_time(timeError), entry.path()});
    }
    // Written once and never touched again, so the time a file was written is when its game ended.
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        // Files with the same time are ordered by path, so the order does not depend on how the
        // folder is listed.
        return a.time != b.time ? a.time < b.time : a.path < b.path;
    });
    std::vector<std::filesystem::path> paths;
    for (Found& f : found) paths.push_back(std::move(f.path));
    return paths;
}

FileResult ReplaysFolder::Add(const std::filesystem::path& dataFolder, const std::string& text,
                              std::filesystem::path& written) {
    const std::filesystem::path folder = dataFolder / kName;
    if (FileResult made = Files::MakeRealFolder(folder); !made.ok) return made;
    const std::string stamp = UtcStamp();
    written = folder / ("game-" + stamp + ".jsonl");
    // Two games ending in the same second get game-STAMP.jsonl and game-STAMP-2.jsonl.
    for (int n = 2; Files::FileExists(written); ++n) written = folder / ("game-" + stamp + "-" + std::to_string(n) + ".jsonl");
    FileResult result = Files::WriteFileAtomic(written, text);
    if (!result.ok) return result;
    // The new one stays whatever the clock said: it is the game just played.
    std::vector<std::filesystem::path> older = Kept(dataFolder);
    // Taken out of the list before trimming, so it cannot be deleted even if its time sorts as the
    // oldest.
    std::erase(older, written);
    // The 1 is the new file. With 10 older ones, 0 + 10 < 11 deletes one and 1 + 10 < 11 stops;
    // with 9, none goes. Written as a sum because older.size() - kKept would wrap around when
    // fewer are there. A failed deletion is returned although the new file is already written.
    for (size_t i = 0; i + kKept < older.size() + 1; ++i)
        if (FileResult gone = Files::DeleteFile(older[i]); !gone.ok) return gone;
    return result;
}
