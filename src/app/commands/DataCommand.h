#pragma once
// `nightsiege data`: shows what the game keeps for the player, decoded, so a save can be read
// without tools. Every key of the preference store with its value (scrambled keys unscrambled,
// plain keys as stored), then the placed defences of the save file, the defence stocks, the
// skill tree's row levels, the weapons owned, the last weapon by name and the last finished
// run's story (last-run.json). With json the same
// comes as one JSON document:
// The car-garage game's keys are marked (", car garage"; in JSON "game": "garage").
//   { "preferences": [ { "key", "stored", "scrambled", "value"[, "error"][, "raw"][, "game"] } ],
//     "saveFile": { "path", "state": "ok" | "absent" | "unreadable", "placedObjects": [...] },
//     "stocks": { item: count }, "skills": { "rows": [ { "row", "name", "level" } ], "completed" },
//     "weapons": { "owned": [ names ], "last": name | null },
//     "lastRun": { "nights_survived", "kills_by": { source: n }, "money_earned", "money_spent",
//                  "best_night": { "night", "kills" }, "starting_money" } | { "error": why } }
// Reads only; needs the preference store installed (PlayerPrefs::SetStore).
#include <ostream>

// 0 when shown, 1 when no preference store is installed.
int RunDataCommand(std::ostream& out, bool json);
