/*
 * Registers the icon subcommand and writes the chosen game's icon, encoded in memory first, to the
 * file named.
 */
#include "app/commands/IconCommand.h"

#include "app/session/MenuIcon.h"
#include "app/commands/OptionRange.h"
#include "platform/store/Files.h"

#include <CLI/CLI.hpp>

#include <optional>

CLI::App* AddIconSubcommand(CLI::App& app, IconOptions& options) {
    CLI::App* cmd = app.add_subcommand("icon", "Write the desktop menu's icon of the game as a PNG");
    cmd->add_flag("--garage", options.garage, "The car garage's icon instead of the zombie game's");
    // The range is enforced here, while parsing; RunIconCommand does not check the size itself.
    // capture_default_str takes the value options holds at this moment as the default shown in the
    // help.
    cmd->add_option("--size", options.size, "Pixels a side")
        ->check(OptionRange::Whole(MenuIcon::kSmallest, MenuIcon::kLargest))
        ->capture_default_str();
    cmd->add_option("file", options.file, "The PNG file to write")->required()->type_name("FILE");
    return cmd;
}

int RunIconCommand(const IconOptions& options, std::ostream& err) {
    const std::optional<std::string> png =
        MenuIcon::Png(options.garage ? MenuIcon::Game::Garage : MenuIcon::Game::Zombies, options.size);
    // Checked before the file is touched, so a failed encoding leaves an earlier icon as it was.
    if (!png) {
        err << "nightsiege icon: the picture could not be encoded\n";
        return 4;
    }
    if (const FileResult written = Files::WriteFileAtomic(options.file, *png); !written.ok) {
        err << "nightsiege icon: cannot write " << options.file << ": " << written.error << '\n';
        return 4;
    }
    return 0;
}
