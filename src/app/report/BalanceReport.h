#pragma once
// What a batch of autopilot runs says about the game's balance, night by night: the wave's
// size, how many runs lived through it, the money and score they held at dawn, how long the
// wave took to clear and what killed its zombies. Built from the lines `simulate --json`
// printed for each run (one run a seed, each from a fresh store); written as JSON and as a
// Markdown page, and drawn by ReportChart.
//
// A run that died on a night and took the revive plays that night again: it reached the night
// once, died once, and survived it if the second try was won. Medians are over the runs that
// survived the night (the money and score at its end); a night nobody survived has none.
#include "platform/store/Json.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

class BalanceReport {
public:
    // One run: its seed and the JSON objects its simulate printed, in order.
    struct RunLines {
        unsigned long long seed = 0;
        std::vector<Json> events;
    };
    // Kills by source, in the order the night lines name sources (gun, grenade, turrets, mine,
    // barricades), then any other name.
    using KillsBy = std::vector<std::pair<std::string, int>>;

    struct Night {
        int night = 0;         // 1..nights
        int wave = 0;          // zombies in the wave (the median over the runs that began it)
        int reached = 0;       // runs that began the night
        int survived = 0;      // runs that ended it alive
        int deaths = 0;        // deaths during it, all runs together
        double survival = 0;   // survived / runs, 0..1
        std::optional<double> medianMoney, medianScore, medianClearSeconds;
        int kills = 0;         // zombies killed in the nights survived, all runs together
        KillsBy killsBy;       // the same kills by source; they add up to kills
    };
    struct Run {
        unsigned long long seed = 0;
        int nightsSurvived = 0;
        int kills = 0;                                     // over the nights it survived
        std::string end;                                   // "nights" or "run_over"
        std::vector<std::pair<int, std::string>> deaths;   // night and choice ("revive", "decline", "final")
    };

    int nights = 0;
    std::vector<Night> byNight;  // nights 1..nights, in order
    std::vector<Run> runs;       // in seed order
    int kills = 0;               // over every night and run
    KillsBy killsBy;

    // The report of `runs`, each played for `nights` nights (>= 1). Nullopt, with `error`
    // saying which seed and line, when a run's lines are not what simulate prints.
    static std::optional<BalanceReport> From(int nights, const std::vector<RunLines>& runs, std::string* error);

    Json ToJson() const;
    // A page for people: the tables of the JSON, and the chart (report.png beside it).
    std::string ToMarkdown() const;

private:
    std::string NightTable() const;
    std::string KillTable() const;
    std::string RunTable() const;
};
