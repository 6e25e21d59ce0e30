#pragma once
// The one persistent data folder of the game (preferences, save file, settings).
// Resolution order: the --data-dir value, else $NIGHTSIEGE_DATA_DIR, else
// $XDG_DATA_HOME/nightsiege (absolute paths only), else ~/.local/share/nightsiege.
// Main thread only.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

class DataFolder {
public:
    // The current folder, created on first use. Resolves without a flag if Set was never called.
    static const std::filesystem::path& Path();
    // Makes folder the current one (the app passes Resolve(--data-dir), tests a temporary one);
    // an empty path makes the next Path() resolve again.
    static void Set(std::filesystem::path folder);
    // Applies the resolution order; reads the environment, touches no file.
    static std::filesystem::path Resolve(const std::optional<std::string>& dataDirFlag);

    // folder/fileName for a plain file name; nullopt (and an error in the log) for a name that
    // is empty, ".", ".." or holds a '/' or a NUL, so no name can reach outside the folder.
    static std::optional<std::filesystem::path> FilePath(std::string_view fileName);

    // The user's cache folder for the game, for what can be made again (never the player's
    // data): $XDG_CACHE_HOME/nightsiege (absolute paths only), else ~/.cache/nightsiege.
    // Reads the environment, touches no file.
    static std::filesystem::path CacheFolder();

private:
    static std::filesystem::path HomeFolder();
};
