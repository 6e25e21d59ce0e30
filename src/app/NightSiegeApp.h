#pragma once
// The command line of the game: parses the arguments and runs the chosen subcommand.
int RunNightSiege(int argc, char** argv);
