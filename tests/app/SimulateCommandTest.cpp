/*
 * Runs the simulate command in the test process and judges it by what it prints, the code it
 * returns and what it leaves stored. Simulate captures both streams and checks the exit code; in
 * JSON mode the text is split into event lines, which the tests filter by event name. The long
 * test makes two runs over the same data folder, so its second half depends on what the first run
 * saved. The other two cover the plain text output and the time guard.
 */
#include "AppFixture.h"

#include "economy/SaveManager.h"
#include "platform/store/Files.h"

#include "app/commands/SimulateCommand.h"
#include "economy/EncryptedPlayerPrefs.h"

namespace {

// A wrong exit code is a non-fatal failure that prints the error stream, so the caller still gets
// the output to check.
std::string Simulate(SimulateOptions options, int expectedCode = 0, std::string* errors = nullptr) {
    std::ostringstream out, err;
    EXPECT_EQ(RunSimulateCommand(options, out, err), expectedCode) << err.str();
    if (errors) *errors = err.str();
    return out.str();
}

SimulateOptions Nights(int n) {
    SimulateOptions o;
    o.nights = n;
    o.json = true;
    return o;
}

}  // namespace

TEST_F(AppTest, ThreeNightsFromAFreshFolderThenTheNextRunResumesAtNightFour) {
    const std::vector<Json> lines = JsonLines(Simulate(Nights(3)));
    const std::vector<Json> starts = Events(lines, "night_start"), nights = Events(lines, "night");
    ASSERT_EQ(nights.size(), 3u);
    ASSERT_EQ(starts.size(), 3u);
    // One table serves four checks a night: the announced wave, the spawned count, the killed
    // count and the sum of credited kills. In night 2 all four must be 10.
    const int waves[3] = {5, 10, 15};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(starts[static_cast<size_t>(i)]["night"], i + 1);
        EXPECT_EQ(starts[static_cast<size_t>(i)]["wave"], waves[i]);
        const Json& n = nights[static_cast<size_t>(i)];
        EXPECT_EQ(n["night"], i + 1);
        EXPECT_EQ(n["spawned"], waves[i]);
        EXPECT_EQ(n["killed"], waves[i]);
        EXPECT_GT(n["health"].get<double>(), 0);
        EXPECT_GT(n["score"].get<int>(), 0);
        for (const char* key : {"money", "max_health", "shots", "grenades_thrown", "defences", "game_seconds"})
            EXPECT_TRUE(n.contains(key)) << key;
        // Every kill of the night is credited to one source, and only this night's.
        int credited = 0;
        // If counts carried over from night to night, night 2 would add up to 15 instead of 10.
        for (const auto& [source, kills] : n["kills_by"].items()) {
            EXPECT_NE(source, "other") << "every game source says what it is";
            credited += kills.get<int>();
        }
        EXPECT_EQ(credited, waves[i]) << n.dump();
        EXPECT_GT(n["clear_seconds"].get<double>(), 0);
        EXPECT_LT(n["clear_seconds"].get<double>(), n["game_seconds"].get<double>());
    }
    EXPECT_GT(nights[2]["game_seconds"].get<double>(), nights[0]["game_seconds"].get<double>());
    // A missing "gun" entry reads as 0, so it fails the check instead of throwing.
    EXPECT_GT(nights[0]["kills_by"].value("gun", 0), 0) << "the first night is won with the gun";
    EXPECT_TRUE(Events(lines, "death").empty());
    // The first night's score passes the first threshold: the point goes on health the next day.
    const std::vector<Json> skills = Events(lines, "skill");
    ASSERT_FALSE(skills.empty());
    // The whole object is compared, so an added or missing field fails as well as a wrong value.
    EXPECT_EQ(skills[0], Json::parse(R"({"event":"skill","night":2,"row":2,"level":1})"));
    EXPECT_EQ(nights[1]["max_health"], 150.0);

    // By day the money of the night before buys defences, and they are placed before the next night.
    const std::vector<Json> buys = Events(lines, "buy"), places = Events(lines, "place");
    ASSERT_FALSE(buys.empty());
    ASSERT_FALSE(places.empty());
    // Stays -1 until a night has ended. A buy before that would pass the balance check with this
    // value, and is caught by the night check instead.
    int balance = -1;
    for (const Json& line : lines) {
        const std::string event = line["event"];
        if (event == "night") balance = line["money"];
        if (event != "buy") continue;
        EXPECT_GE(line["night"].get<int>(), 2) << "night 1 starts with no money";
        // Pickups flown home at dawn may still add money between two lines, never take it.
        EXPECT_GE(line["money"].get<int>(), balance - line["price"].get<int>()) << line.dump();
        EXPECT_GE(line["money"].get<int>(), 0) << line.dump();
        // Carried from buy to buy, so several purchases in one day are checked as a chain. From
        // 100, a buy at 30 must leave at least 70, and the next is measured from what that line
        // reports.
        balance = line["money"];
    }
    // Decoded before the second run starts, so it holds the defences as they stood after night
    // three.
    const SaveManager::SaveData saved =
        SaveManager::DecodeFile(*Files::ReadFile(folder.path() / SaveManager::kFileName)).value();
    for (const Json& p : places) {
        // The length of a UUID written with its hyphens.
        EXPECT_EQ(p["id"].get<std::string>().size(), 36u);
        EXPECT_TRUE(p["type"].get<std::string>().starts_with("Barikat_") || p["type"].get<std::string>().starts_with("Turret_") ||
                    p["type"] == "Mine");
    }
    EXPECT_EQ(nights[2]["defences"].get<size_t>(), saved.placedObjects.size()) << "what stands is what the file lists";
    const Json& end = lines.back();
    EXPECT_EQ(end["event"], "end");
    EXPECT_EQ(end["reason"], "nights");
    EXPECT_EQ(end["nights_played"], 3);
    EXPECT_GT(end["realtime_factor"].get<double>(), 0);

    OpenStore();  // what a new start of the app finds
    // The key holds the night to play next, not the last one survived. The default of 1 cannot
    // pass for a stored 4.
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt(EncryptedPlayerPrefs::NIGHT_KEY, 1), 4);

    const std::vector<Json> again = JsonLines(Simulate(Nights(1)));
    const std::vector<Json> againStarts = Events(again, "night_start");
    ASSERT_FALSE(againStarts.empty());
    EXPECT_EQ(againStarts.front()["night"], 4);
    // The wave no longer grows by five here: after 15 comes 17, not 20.
    EXPECT_EQ(againStarts.front()["wave"], 17);
    for (const Json& p : Events(again, "place"))
        for (const SaveManager::SavedObject& o : saved.placedObjects)
            EXPECT_NE(p["id"], o.id) << "what stood already is not placed again";
}

TEST_F(AppTest, HumanReadableLinesByDefault) {
    // The json flag keeps its default, which is what selects the readable lines.
    SimulateOptions o;
    o.nights = 1;
    const std::string text = Simulate(o);
    EXPECT_NE(text.find("Night 1 begins: a wave of 5 zombies\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Night 1 survived: 5 of 5 zombies killed"), std::string::npos) << text;
    EXPECT_NE(text.find("Done after 1 night: "), std::string::npos) << text;
}

TEST_F(AppTest, TheGuardStopsAGameInWhichNoNightEnds) {
    SimulateOptions o = Nights(1);
    o.phaseLimitSeconds = 5;  // the first zombie is not even out by then
    std::string errors;
    const std::string out = Simulate(o, 3, &errors);
    EXPECT_NE(errors.find("no night ended within 5 s of game time"), std::string::npos) << errors;
    // A guarded stop is told by exit code 3 and the error stream; the output carries no end event.
    EXPECT_EQ(out.find("\"end\""), std::string::npos);
}
