/*
 * Turns the event lines of many runs into per-night statistics and prints them as JSON or
 * Markdown. Reading comes first: each run's lines add to one shared map of figures by night, and
 * also give that run's own summary. Only when all runs are read are the medians, the survival
 * rates and the totals taken from the map. One bad line in one run gives up the whole report, so a
 * finished report never rests on half-read figures. The writers only format what is stored; the
 * one thing they still compute is rounding.
 */
#include "app/report/BalanceReport.h"

#include "common/KillSource.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <map>
#include <set>
#include <sstream>

namespace {

// What the runs said of one night, gathered before the medians are taken.
struct NightFigures {
    // One entry from each run that began the night, whether or not it lived through it; money,
    // score and clearSeconds below grow only when the night is survived.
    std::vector<double> waves;
    int reached = 0;
    int deaths = 0;
    std::vector<double> money, score, clearSeconds;
    int kills = 0;
    std::map<std::string, int> killsBy;
};

// Takes its values by copy because sorting reorders them. An odd count gives the middle one,
// {4,1,3} giving 3; an even count gives the mean of the two middle ones, {1,2,3,4} having mid 2
// and giving (2 + 3) / 2 = 2.5.
std::optional<double> Median(std::vector<double> values) {
    if (values.empty()) return std::nullopt;
    std::sort(values.begin(), values.end());
    const size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

// Known sources come first, in the order KillSources gives them, then unknown names in the map's
// alphabetical order, so no tallied kill is dropped. A known source without a tally gets no entry
// at all.
BalanceReport::KillsBy Ordered(const std::map<std::string, int>& tally) {
    BalanceReport::KillsBy out;
    std::set<std::string> named;
    for (size_t i = 0; i < KillSources::kCount; ++i) {
        const std::string name(KillSources::Name(KillSources::At(i)));
        named.insert(name);
        if (auto found = tally.find(name); found != tally.end()) out.emplace_back(name, found->second);
    }
    for (const auto& [name, kills] : tally)
        if (!named.contains(name)) out.emplace_back(name, kills);
    return out;
}

Json KillsJson(const BalanceReport::KillsBy& kills) {
    // Made an object from the start, so that a tally without kills is written as {}.
    Json j = Json::object();
    for (const auto& [name, count] : kills) j[name] = count;
    return j;
}

// No value becomes JSON null, which keeps a night nobody survived apart from a median of 0.
// Otherwise it rounds by scaling: 1234.56 to one decimal becomes 12345.6, then 12346, then 1234.6.
Json OrNull(const std::optional<double>& v, int decimals) {
    if (!v) return nullptr;
    const double scale = std::pow(10.0, decimals);
    return std::round(*v * scale) / scale;
}

std::string Fixed(double v, int decimals) {
    std::ostringstream s;
    s << std::fixed << std::setprecision(decimals) << v;
    return s.str();
}

std::string Cell(const std::optional<double>& v, int decimals) { return v ? Fixed(*v, decimals) : "–"; }

// One run's lines, read into the nights' figures. The message when a line is not what
// simulate prints.
std::optional<BalanceReport::Run> ReadRun(const BalanceReport::RunLines& lines, int nights,
                                          std::map<int, NightFigures>& figures, std::string* error) {
    BalanceReport::Run run;
    run.seed = lines.seed;
    // Holds unless an "end" line gives another reason.
    run.end = "nights";
    std::set<int> begun;
    size_t at = 0;
    try {
        for (at = 0; at < lines.events.size(); ++at) {
            const Json& e = lines.events[at];
            const std::string kind = e.at("event").get<std::string>();
            if (kind == "end") {
                run.end = e.at("reason").get<std::string>();
                continue;
            }
            // Other kinds of event are passed over before their fields are read, so they can't
            // fail the run.
            if (kind != "night_start" && kind != "night" && kind != "death") continue;
            const int night = e.at("night").get<int>();
            if (night < 1 || night > nights) continue;  // a resumed folder would start later; a fresh one never does
            NightFigures& f = figures[night];
            if (kind == "night_start") {
                // A night played again after a revive prints a second night_start. The insert then
                // reports false, so the run adds to reached and to the waves once a night.
                if (begun.insert(night).second) {
                    ++f.reached;
                    f.waves.push_back(e.at("wave").get<int>());
                }
            } else if (kind == "death") {
                ++f.deaths;
                run.deaths.emplace_back(night, e.at("choice").get<std::string>());
            } else {
                // This branch is the survived night. Its kills go both to the run and to the
                // night, and kills_by is added source by source, so several runs merge into one
                // tally.
                ++run.nightsSurvived;
                run.kills += e.at("killed").get<int>();
                f.money.push_back(e.at("money").get<int>());
                f.score.push_back(e.at("score").get<int>());
                f.clearSeconds.push_back(e.at("clear_seconds").get<double>());
                f.kills += e.at("killed").get<int>();
                for (const auto& [source, count] : e.at("kills_by").items()) f.killsBy[source] += count.get<int>();
            }
        }
    } catch (const JsonError& e) {
        if (error)
            *error = "the run of seed " + std::to_string(lines.seed) + " printed an unexpected line " +
                     std::to_string(at + 1) + ": " + e.what();
        return std::nullopt;
    }
    return run;
}

}  // namespace

std::optional<BalanceReport> BalanceReport::From(int nights, const std::vector<RunLines>& runs, std::string* error) {
    BalanceReport report;
    report.nights = nights;
    std::map<int, NightFigures> figures;
    for (const RunLines& lines : runs) {
        std::optional<Run> run = ReadRun(lines, nights, figures, error);
        if (!run) return std::nullopt;
        report.runs.push_back(std::move(*run));
    }
    std::map<std::string, int> total;
    for (int n = 1; n <= nights; ++n) {
        // Indexing creates empty figures for a night no run reached, so byNight still has an entry
        // for each night, with zero counts and no medians.
        const NightFigures& f = figures[n];
        Night night;
        night.night = n;
        // With an even number of runs the median can fall on a half; waves of 20 and 21 give 20.5,
        // which lround takes to 21.
        night.wave = static_cast<int>(std::lround(Median(f.waves).value_or(0)));
        night.reached = f.reached;
        // Each survived night pushed exactly one money value, so the size of that list is the
        // number of survivals.
        night.survived = static_cast<int>(f.money.size());
        night.deaths = f.deaths;
        // The share is of all runs, not of those that reached the night: with 10 runs, 8 reaching
        // and 6 surviving, it is 0.6. Without runs it is 0, as 0 / 0 would be no number.
        night.survival = runs.empty() ? 0 : static_cast<double>(night.survived) / static_cast<double>(runs.size());
        night.medianMoney = Median(f.money);
        night.medianScore = Median(f.score);
        night.medianClearSeconds = Median(f.clearSeconds);
        night.kills = f.kills;
        night.killsBy = Ordered(f.killsBy);
        report.kills += f.kills;
        for (const auto& [source, count] : f.killsBy) total[source] += count;
        report.byNight.push_back(std::move(night));
    }
    report.killsBy = Ordered(total);
    return report;
}

Json BalanceReport::ToJson() const {
    Json j;
    j["runs"] = runs.size();
    j["nights"] = nights;
    Json seeds = Json::array();
    for (const Run& r : runs) seeds.push_back(r.seed);
    j["seeds"] = seeds;
    Json list = Json::array();
    for (const Night& n : byNight) {
        Json o;
        o["night"] = n.night;
        o["wave"] = n.wave;
        o["reached"] = n.reached;
        o["survived"] = n.survived;
        // Kept to four decimals: 2 of 3 runs is written as 0.6667.
        o["survival"] = std::round(n.survival * 10000) / 10000;
        o["deaths"] = n.deaths;
        o["median_money"] = OrNull(n.medianMoney, 1);
        o["median_score"] = OrNull(n.medianScore, 1);
        o["median_clear_seconds"] = OrNull(n.medianClearSeconds, 2);
        o["kills"] = n.kills;
        o["kills_by"] = KillsJson(n.killsBy);
        list.push_back(std::move(o));
    }
    j["by_night"] = std::move(list);
    j["kills"] = kills;
    j["kills_by"] = KillsJson(killsBy);
    Json results = Json::array();
    for (const Run& r : runs) {
        Json o;
        o["seed"] = r.seed;
        o["nights_survived"] = r.nightsSurvived;
        o["kills"] = r.kills;
        o["end"] = r.end;
        Json deaths = Json::array();
        for (const auto& [night, choice] : r.deaths) deaths.push_back({{"night", night}, {"choice", choice}});
        o["deaths"] = std::move(deaths);
        results.push_back(std::move(o));
    }
    j["run_results"] = std::move(results);
    return j;
}

std::string BalanceReport::ToMarkdown() const {
    std::ostringstream md;
    md << "# Night Siege balance report\n\n";
    md << runs.size() << " autopilot run" << (runs.size() == 1 ? "" : "s") << " of up to " << nights << " night"
       << (nights == 1 ? "" : "s") << ", each from a fresh store with a seed of its own";
    // The range is the first and last run as they stand, so it reads right only while runs are in
    // seed order. The check keeps front() and back() off an empty list.
    if (!runs.empty()) md << " (" << runs.front().seed << " to " << runs.back().seed << ")";
    md << ". Money and score are the medians at dawn over the runs that survived the night; the time to clear "
          "runs from the wave's first release to its last kill.\n\n";
    md << "![Survival and money by night](report.png)\n\n";
    md << NightTable() << '\n' << KillTable() << '\n' << RunTable();
    return md.str();
}

std::string BalanceReport::NightTable() const {
    std::ostringstream t;
    t << "## By night\n\n";
    t << "| Night | Wave | Reached | Survived | Survival | Deaths | Median money | Median score | Time to clear (s) | Kills |\n";
    t << "| ---: | ---: | ---: | ---: | ---: | ---: | ---: | ---: | ---: | ---: |\n";
    for (const Night& n : byNight) {
        t << "| " << n.night << " | " << n.wave << " | " << n.reached << " | " << n.survived << " | "
          << Fixed(n.survival * 100, 0) << " % | " << n.deaths << " | " << Cell(n.medianMoney, 0) << " | "
          << Cell(n.medianScore, 0) << " | " << Cell(n.medianClearSeconds, 1) << " | " << n.kills << " |\n";
    }
    return t.str();
}

std::string BalanceReport::KillTable() const {
    std::ostringstream t;
    t << "## Kills by source\n\n";
    // Without kills there are no source columns, so a sentence takes the table's place.
    if (killsBy.empty()) return t.str() + "No zombie was killed.\n";
    t << "| Night |";
    for (const auto& [source, count] : killsBy) t << ' ' << source << " |";
    t << " All |\n| ---: |";
    // Runs once more than there are sources, for the "All" column. Two sources give three cells
    // here, four with the night's.
    for (size_t i = 0; i <= killsBy.size(); ++i) t << " ---: |";
    t << '\n';
    // Walks the whole report's columns rather than the row's own kills, so that cells line up
    // under the header; a source missing from this night prints 0.
    auto row = [&](const std::string& label, const KillsBy& kills, int all) {
        t << "| " << label << " |";
        for (const auto& column : killsBy) {
            const std::string& source = column.first;
            const auto found = std::find_if(kills.begin(), kills.end(), [&](const auto& k) { return k.first == source; });
            t << ' ' << (found == kills.end() ? 0 : found->second) << " |";
        }
        t << ' ' << all << " |\n";
    };
    for (const Night& n : byNight) row(std::to_string(n.night), n.killsBy, n.kills);
    row("All", killsBy, kills);
    return t.str();
}

std::string BalanceReport::RunTable() const {
    std::ostringstream t;
    t << "## Runs\n\n| Seed | Nights survived | End | Deaths |\n| ---: | ---: | --- | --- |\n";
    for (const Run& r : runs) {
        std::string deaths;
        // Joins the deaths with commas, as in "night 3 (revive), night 5 (final)"; a run without
        // deaths leaves the text empty and shows "none" below.
        for (const auto& [night, choice] : r.deaths)
            deaths += (deaths.empty() ? "" : ", ") + std::string("night ") + std::to_string(night) + " (" + choice + ")";
        t << "| " << r.seed << " | " << r.nightsSurvived << " | " << (r.end == "run_over" ? "run over" : "all nights played")
          << " | " << (deaths.empty() ? "none" : deaths) << " |\n";
    }
    return t.str();
}
