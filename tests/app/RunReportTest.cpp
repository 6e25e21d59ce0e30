/*
 * Holds the report's wording to exact strings, built from hand-filled events with no game running.
 * An event goes through Line either as JSON for programs or as a sentence for people, chosen by
 * the boolean; the seconds passed after it appear here in the night's result alone. Whole strings
 * are compared, so the order of members, the rounding and the left-out zeros are all part of what
 * is fixed.
 */
#include <gtest/gtest.h>

#include "app/report/RunReport.h"

namespace {

// The kills by source, 7 + 2 + 1, add up to the 10 killed, as they would in a played night.
RunEvent NightEnd() {
    RunEvent e;
    e.kind = RunEvent::Kind::NightEnd;
    e.night = 2;
    e.spawned = 10;
    e.killed = 10;
    e.money = 127;
    e.score = 2463;
    e.health = 87.5f;
    e.maxHealth = 100;
    e.shots = 26;
    e.grenades = 1;
    e.defences = 3;
    e.killsBy[KillSources::Index(KillSource::Gun)] = 7;
    e.killsBy[KillSources::Index(KillSource::TurretSmg)] = 2;
    e.killsBy[KillSources::Index(KillSource::BarikatElectric)] = 1;
    e.clearSeconds = 40.1251;
    return e;
}

// Whether a revive was offered and what was chosen are set apart, since a "final" death comes
// without an offer.
RunEvent Death(const std::string& choice, bool offered) {
    RunEvent e;
    e.kind = RunEvent::Kind::Death;
    e.night = 4;
    e.reviveOffered = offered;
    e.choice = choice;
    return e;
}

}  // namespace

TEST(RunReport, JsonLinesNameEveryFigureInAFixedOrder) {
    RunEvent start;
    start.kind = RunEvent::Kind::NightStart;
    start.night = 3;
    start.wave = 15;
    // Written in the order given here, not by the alphabet, which would put Runner first.
    start.kinds = {{"Walker", 5}, {"Shambler", 8}, {"Runner", 2}};
    EXPECT_EQ(RunReport::Line(start, true, 0),
              R"({"event":"night_start","night":3,"wave":15,"kinds":{"Walker":5,"Shambler":8,"Runner":2}})");
    // Shows the rounding: 71.4049 becomes 71.4 and 40.1251 becomes 40.13. A whole number in a
    // floating-point member keeps its point, as in 100.0.
    EXPECT_EQ(RunReport::Line(NightEnd(), true, 71.4049),
              R"({"event":"night","night":2,"spawned":10,"killed":10,"money":127,"score":2463,"health":87.5,)"
              R"("max_health":100.0,"shots":26,"grenades_thrown":1,"defences":3,"game_seconds":71.4,)"
              R"("clear_seconds":40.13,"kills_by":{"gun":7,"Turret_Smg":2,"Barikat_electric":1}})");
    RunEvent offer = Death("", true);
    // Just the kind changes. The offer flag stays set in the event but is not printed for this
    // kind.
    offer.kind = RunEvent::Kind::ReviveOffer;
    EXPECT_EQ(RunReport::Line(offer, true, 0), R"({"event":"revive_offer","night":4})");
    EXPECT_EQ(RunReport::Line(offer, false, 0), "Down on night 4: a revive is offered");
    EXPECT_EQ(RunReport::Line(Death("revive", true), true, 0),
              R"({"event":"death","night":4,"revive_offered":true,"choice":"revive"})");
    EXPECT_EQ(RunReport::Line(Death("final", false), true, 0),
              R"({"event":"death","night":4,"revive_offered":false,"choice":"final"})");
    // The first flag picks JSON and the second the reason, "run_over" or "nights". Wall time is
    // rounded to three places and the factor to one: 2.12345 gives 2.123, 98.76 gives 98.8.
    EXPECT_EQ(RunReport::EndLine(true, true, 7, 2.12345, 98.76),
              R"({"event":"end","reason":"run_over","nights_played":7,"wall_seconds":2.123,"realtime_factor":98.8})");
    EXPECT_EQ(RunReport::EndLine(true, false, 3, 1, 20),
              R"({"event":"end","reason":"nights","nights_played":3,"wall_seconds":1.0,"realtime_factor":20.0})");
}

TEST(RunReport, KillsBySourceNamesEverySourceAndLeavesOutThoseThatKilledNothing) {
    KillSources::Tally tally{};
    EXPECT_EQ(RunReport::KillsBy(tally).dump(), "{}");
    // Each source gets its index plus one, so every count differs and a name attached to the wrong
    // index shows. Adding one also keeps the first source from being dropped as zero.
    for (size_t i = 0; i < tally.size(); ++i) tally[i] = static_cast<int>(i) + 1;
    EXPECT_EQ(RunReport::KillsBy(tally).dump(),
              R"({"other":1,"gun":2,"grenade":3,"Turret_Pistol":4,"Turret_Smg":5,"Turret_Shotgun":6,"Turret_Rifle":7,)"
              R"("Turret_LMG":8,"Turret_Sniper":9,"Mine":10,"Barikat_bombed":11,"Barikat_electric":12})");
}

TEST(RunReport, SentencesForPeople) {
    EXPECT_EQ(RunReport::Line(NightEnd(), false, 71.4),
              "Night 2 survived: 10 of 10 zombies killed, money 127, score 2463, health 87.5/100.0, 26 shots, "
              "1 grenades, 3 defences standing, at 71.4 s of game time");
    EXPECT_EQ(RunReport::Line(Death("decline", true), false, 0),
              "Died on night 4: the revive was declined, the run is over");
    // A single night is written as "night", and the sentence gives wall time two places where the
    // JSON line gives up to three.
    EXPECT_EQ(RunReport::EndLine(false, false, 1, 1.5, 40), "Done after 1 night: 1.50 s of wall time, 40.0x real time");
}

TEST(RunReport, SkillAndWeaponLines) {
    RunEvent skill;
    skill.kind = RunEvent::Kind::Skill;
    skill.night = 5;
    skill.row = 1;
    skill.level = 2;
    RunEvent bought;
    bought.kind = RunEvent::Kind::Weapon;
    bought.night = 5;
    bought.weapon = "Smg";
    bought.price = 400;
    bought.money = 287;
    // A copy with price 0, which turns the sentence from "bought ... for" into "equipped". The
    // JSON line keeps the same members either way, so there the price is what tells the two apart.
    RunEvent equipped = bought;
    equipped.weapon = "Pistol";
    equipped.price = 0;
    const struct {
        // Refers to the events above instead of copying them, so they have to outlive the table.
        const RunEvent& event;
        const char* json;
        const char* text;
    } cases[] = {
        {skill, R"({"event":"skill","night":5,"row":1,"level":2})", "Day 5: learned reload (row 1) level 2"},
        {bought, R"({"event":"weapon","night":5,"name":"Smg","price":400,"money":287})",
         "Day 5: bought weapon Smg for 400, money 287"},
        {equipped, R"({"event":"weapon","night":5,"name":"Pistol","price":0,"money":287})",
         "Day 5: equipped weapon Pistol, money 287"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RunReport::Line(c.event, true, 0), c.json);
        EXPECT_EQ(RunReport::Line(c.event, false, 0), c.text);
    }
}

TEST(RunReport, DayPurchasesAndPlacements) {
    RunEvent buy;
    buy.kind = RunEvent::Kind::Buy;
    buy.night = 3;
    buy.item = "Smg";
    buy.price = 750;
    buy.money = 41;
    EXPECT_EQ(RunReport::Line(buy, true, 0), R"({"event":"buy","night":3,"item":"Smg","price":750,"money":41})");
    EXPECT_EQ(RunReport::Line(buy, false, 0), "Day 3: bought Smg for 750, money 41");

    RunEvent place;
    place.kind = RunEvent::Kind::Place;
    place.night = 3;
    place.type = "Barikat_wooden";
    place.id = "00000000-0000-4000-8000-00000000000a";
    place.x = -4.2461f;
    // The JSON line keeps two places and the sentence one. 4.25 is exact in binary and lies midway
    // between 4.2 and 4.3; the tie goes to the even digit, so the sentence expects 4.2. The x of
    // -4.2461 becomes -4.25 and -4.2.
    place.z = 4.25f;
    place.yaw = 270;
    EXPECT_EQ(RunReport::Line(place, true, 0),
              R"({"event":"place","night":3,"type":"Barikat_wooden","id":"00000000-0000-4000-8000-00000000000a",)"
              R"("x":-4.25,"z":4.25,"yaw":270.0})");
    EXPECT_EQ(RunReport::Line(place, false, 0), "Day 3: placed Barikat_wooden at (-4.2, 4.2) facing 270");
}
