#pragma once
// `replays/` in the data folder: the window writes down every game it plays there, so a bug
// report can carry the file (`nightsiege replay FILE` plays it again). The last kKept games
// are kept; adding one more deletes the oldest. Only the folder's `game-*.jsonl` files are
// ever deleted, whatever else is put there. Only a real folder is used: a link named `replays`
// is refused (the game is then not kept), so nothing outside the data folder is written or deleted.
#include "platform/store/Files.h"

#include <filesystem>
#include <string>
#include <vector>

class ReplaysFolder {
public:
    static constexpr const char* kName = "replays";
    static constexpr size_t kKept = 10;

    // Writes one game's recording as replays/game-<UTC time>.jsonl (a -2, -3.. after the time
    // when that name is taken) and deletes the oldest beyond kKept. `written` is the new file.
    static FileResult Add(const std::filesystem::path& dataFolder, const std::string& text,
                          std::filesystem::path& written);
    // The kept recordings, oldest first.
    static std::vector<std::filesystem::path> Kept(const std::filesystem::path& dataFolder);
};
