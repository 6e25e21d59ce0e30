#pragma once
// One game of the forecast, played on the calling thread: what
//   nightsiege --data-dir FOLDER --seed SEED [--set ..] simulate --nights 1 --json --as-it-stands
// plays, with its lines in FOLDER/out.jsonl and its terminal output in FOLDER/err.txt. The
// game is a fresh one of its own (its World's state shares nothing with the caller's game or
// with the other games of the forecast), so the same seed and folder give the same lines as a
// new process of this program would. Returns that command's exit code; SimulateOptions::kStopped
// when `stop` was set meanwhile.
#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

int PlayForecastGame(const std::filesystem::path& folder, unsigned long long seed,
                     const std::vector<std::string>& overrides, const std::atomic<bool>& stop);
