/*
 * Checks that baked meshes are kept in a folder and loaded again by a cache that has nothing in
 * memory. A key made from the boxes and settings names the file, so the same level finds its mesh
 * and a changed one gets a file of its own. The tests bake through NavMeshBakeCache or Navigation
 * with a temporary folder, then compare the data with a direct NavMeshBaker run, count bakes and
 * files, and read the log. Damaged files, an unusable folder and several threads at once are
 * covered as well.
 */
#include "NavTestLevel.h"
#include "platform/core/World.h"
#include "platform/log/Debug.h"
#include "platform/nav/NavMeshBakeCache.h"
#include "platform/nav/NavMeshDiskCache.h"
#include "platform/nav/Navigation.h"
#include "platform/store/Files.h"
#include "store/TempFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <optional>
#include <functional>
#include <string>
#include <thread>
#include <vector>

using namespace navtest;

namespace {

// The order of the boxes matters to callers: the same boxes in another order make another key.
std::vector<NavBox> Boxes(World& world) {
    std::vector<NavBox> boxes;
    for (NavMeshSource* s : world.FindObjectsOfType<NavMeshSource>()) boxes.push_back(s->WorldBox());
    return boxes;
}

// A small level with a ground and two obstacles, quick to bake.
std::vector<NavBox> SmallLevel() {
    // This world ends with the function; the boxes are plain values and outlive it. Later cases
    // count on the ground at index 0 and the obstacles at 1 and 2.
    World world;
    Ground(world, 30.0f);
    Obstacle(world, {4, 0, 0}, {2, 2, 2}, 30);
    Obstacle(world, {-5, 0, 3}, {3, 1, 1});
    return Boxes(world);
}

// Leaves out other names, so that comparing the result with the full listing exposes leftover
// temporary files.
std::vector<std::string> KeptFiles(const TempFolder& folder) {
    std::vector<std::string> names;
    for (const std::string& name : folder.Names())
        if (name.starts_with("navmesh-")) names.push_back(name);
    return names;
}

}  // namespace

// Each NavMeshBakeCache below stands for a process of its own: it has nothing in memory.
TEST(NavMeshDiskCache, ASecondProcessLoadsTheKeptMeshInsteadOfBaking) {
    TempFolder folder;
    const std::vector<NavBox> level = SmallLevel();
    const NavMeshBakeSettings settings;
    // Baked without any cache, as the reference that both the stored and the loaded mesh must
    // match byte for byte.
    const NavMeshBaker::Result fresh = NavMeshBaker::Bake(level, settings);
    ASSERT_FALSE(fresh.data.empty());

    NavMeshBakeCache first;
    EXPECT_EQ(first.Bake(level, settings, folder.path()).data, fresh.data);
    EXPECT_EQ(first.bakesRun(), 1);
    ASSERT_EQ(KeptFiles(folder).size(), 1u);

    // Starts after the first bake, so it hears the load alone, which has to be silent.
    LogCapture capture;
    NavMeshBakeCache second;
    const NavMeshBaker::Result& loaded = second.Bake(level, settings, folder.path());
    // This cache has never seen the level, so no bake means that the mesh came from the file.
    EXPECT_EQ(second.bakesRun(), 0);
    EXPECT_EQ(loaded.data, fresh.data);
    EXPECT_EQ(loaded.polygonCount, fresh.polygonCount);
    EXPECT_TRUE(loaded.error.empty());
    EXPECT_TRUE(capture.messages().empty());
}

TEST(NavMeshDiskCache, ANavigationGivenAFolderLoadsWhatAnotherWorldBaked) {
    TempFolder folder;
    int polygons = 0;
    // Each world ends with its run, so the folder is all that passes from the first to the second.
    for (int run = 0; run < 2; ++run) {
        World world;
        SiegeLevel(world);
        Navigation& nav = world.system<Navigation>();
        // Has to be set before Bake, which looks there for a kept mesh and stores a new one.
        nav.bakeCacheFolder = folder.path();
        ASSERT_TRUE(nav.Bake()) << run;
        if (run == 0) polygons = nav.polygonCount();
        EXPECT_EQ(nav.polygonCount(), polygons);
        EXPECT_TRUE(nav.SamplePosition({0, 0.5f, 0}, 1.0f).has_value());
    }
    EXPECT_EQ(KeptFiles(folder).size(), 1u);
}

// The engine never falls back on the user's cache folder: only the app hands one over.
TEST(NavMeshDiskCache, WithoutAFolderNothingIsKeptAnywhere) {
    TempFolder folder;
    // Both are pointed at the temporary folder, so a fallback on the user's cache would leave a
    // file where the test can see it.
    const char* names[] = {"XDG_CACHE_HOME", "HOME"};
    std::vector<std::optional<std::string>> saved;
    for (const char* name : names) {
        const char* value = std::getenv(name);
        // Copied into a string before setenv, which may invalidate what getenv returned. An empty
        // optional marks a variable that was not set, as opposed to one set to nothing.
        saved.push_back(value ? std::optional<std::string>(value) : std::nullopt);
        setenv(name, folder.path().c_str(), 1);
    }
    {
        World world;
        SiegeLevel(world);
        Navigation& nav = world.system<Navigation>();
        // EXPECT and not ASSERT from here to the restoring loop: an ASSERT would return early and
        // leave the whole process with altered variables.
        EXPECT_TRUE(nav.bakeCacheFolder.empty());
        EXPECT_TRUE(nav.Bake());
        NavMeshBakeCache cache;
        cache.Bake(SmallLevel(), NavMeshBakeSettings{});
    }
    for (size_t i = 0; i < saved.size(); ++i) {
        // A variable that was not set before is removed again, not set to an empty string.
        if (saved[i]) setenv(names[i], saved[i]->c_str(), 1);
        else unsetenv(names[i]);
    }
    EXPECT_TRUE(folder.Names().empty());
}

TEST(NavMeshDiskCache, AnyChangeOfTheSourcesOrSettingsBakesAnew) {
    struct Case {
        const char* change;
        std::function<void(std::vector<NavBox>&, NavMeshBakeSettings&)> apply;
    };
    // The turn is 31 degrees because the first obstacle is already created with 30, and the same
    // angle might change nothing. Swapping two boxes leaves the geometry as it was but still makes
    // a different key.
    const std::vector<Case> cases = {
        {"obstacle moved a millimetre", [](auto& b, auto&) { b[1].center.x += 0.001f; }},
        {"ground at -0 instead of 0", [](auto& b, auto&) { b[0].center.x = -0.0f; }},
        {"obstacle turned", [](auto& b, auto&) { b[1].rotation = Quaternion::Euler(0, 31, 0); }},
        {"obstacle made walkable", [](auto& b, auto&) { b[1].walkable = true; }},
        {"obstacle removed", [](auto& b, auto&) { b.pop_back(); }},
        {"boxes in another order", [](auto& b, auto&) { std::swap(b[1], b[2]); }},
        {"wider agent", [](auto&, auto& s) { s.agentRadius = 0.5f; }},
        {"finer cells", [](auto&, auto& s) { s.cellHeight = 0.05f; }},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        const std::vector<NavBox> level = SmallLevel();
        // A temporary cache: its memory is gone after this line, and just the file remains.
        NavMeshBakeCache().Bake(level, NavMeshBakeSettings{}, folder.path());
        std::vector<NavBox> boxes = level;
        NavMeshBakeSettings settings;
        c.apply(boxes, settings);
        NavMeshBakeCache later;
        EXPECT_EQ(later.Bake(boxes, settings, folder.path()).data, NavMeshBaker::Bake(boxes, settings).data) << c.change;
        EXPECT_EQ(later.bakesRun(), 1) << c.change;
        // The changed level is stored beside the first, not over it, so going back to the old
        // level would still find its mesh.
        EXPECT_EQ(KeptFiles(folder).size(), 2u) << c.change;
    }
}

TEST(NavMeshDiskCache, ADamagedCutOrForeignFileIsBakedAgainAndReplaced) {
    struct Case {
        const char* damage;
        // Gets the bytes of the proper file and of another level's file, and returns what is to be
        // written in place of the first.
        std::function<std::string(const std::string& kept, const std::string& other)> make;
        const char* says;
    };
    // The expected texts show what is compared. Twenty bytes are too few for a header, so the file
    // is simply cut short; half a file has its header, and its length disagrees with it; a flipped
    // bit keeps the length right, so the hash has to catch it.
    const std::vector<Case> cases = {
        {"a flipped bit in the mesh",
         [](const std::string& k, const std::string&) {
             std::string b = k;
             b[b.size() / 2] = static_cast<char>(b[b.size() / 2] ^ 0x10);
             return b;
         },
         "is damaged (its mesh does not match its hash)"},
        {"a flipped bit in the stored hash",
         [](const std::string& k, const std::string&) {
             std::string b = k;
             // This offset has to fall within the stored hash; if the header's layout changes, it
             // must move along. The XOR makes sure that the byte really differs.
             b[60] = static_cast<char>(b[60] ^ 1);
             return b;
         },
         "is damaged (its mesh does not match its hash)"},
        {"cut in half", [](const std::string& k, const std::string&) { return k.substr(0, k.size() / 2); },
         "is cut short or overlong"},
        {"longer than it says", [](const std::string& k, const std::string&) { return k + "x"; },
         "is cut short or overlong"},
        {"cut inside the header", [](const std::string& k, const std::string&) { return k.substr(0, 20); },
         "is cut short"},
        {"empty", [](const std::string&, const std::string&) { return std::string(); }, "is cut short"},
        {"not ours", [](const std::string&, const std::string&) { return std::string(200, 'z'); },
         "is not a navigation mesh file"},
        {"another level's file under this name", [](const std::string&, const std::string& o) { return o; },
         "is made for other level geometry or by another version"},
    };
    const std::vector<NavBox> level = SmallLevel();
    std::vector<NavBox> otherLevel = level;
    otherLevel.pop_back();
    const NavMeshBakeSettings settings;
    const NavMeshBaker::Result fresh = NavMeshBaker::Bake(level, settings);
    for (const Case& c : cases) {
        TempFolder folder;
        NavMeshBakeCache().Bake(level, settings, folder.path());
        // Stored as well to have a sound file, valid in itself, for the case that puts it under
        // the wrong name.
        NavMeshBakeCache().Bake(otherLevel, settings, folder.path());
        NavMeshDiskCache disk;
        disk.SetFolder(folder.path());
        const std::filesystem::path file = disk.FileFor(NavMeshDiskCache::KeyFor(level, settings));
        // Dereferenced unchecked, since the bake above has just stored this file.
        const std::string other = *Files::ReadFile(disk.FileFor(NavMeshDiskCache::KeyFor(otherLevel, settings)));
        ASSERT_TRUE(Files::WriteFileAtomic(file, c.make(*Files::ReadFile(file), other)).ok) << c.damage;

        LogCapture capture;
        NavMeshBakeCache next;
        const NavMeshBaker::Result& result = next.Bake(level, settings, folder.path());
        EXPECT_EQ(result.data, fresh.data) << c.damage;
        EXPECT_EQ(next.bakesRun(), 1) << c.damage;
        // Compares the whole list, so exactly one message must appear, naming the file and the
        // reason.
        EXPECT_EQ(capture.messages(), std::vector<std::string>{"Navigation: the kept mesh " + file.string() + " " +
                                                               c.says +
                                                               "; baking the level again and replacing it."})
            << c.damage;

        capture.Clear();
        // A third cache with empty memory: that it loads without baking or logging proves the bad
        // file was replaced by a good one.
        NavMeshBakeCache after;
        EXPECT_EQ(after.Bake(level, settings, folder.path()).data, fresh.data) << c.damage;
        EXPECT_EQ(after.bakesRun(), 0) << c.damage << ": the bake replaced the file";
        EXPECT_TRUE(capture.messages().empty()) << c.damage;
    }
}

TEST(NavMeshDiskCache, AFolderThatCannotBeWrittenBakesAndSaysSoOnce) {
    TempFolder folder;
    ASSERT_TRUE(Files::WriteFileAtomic(folder / "plain-file", "not a folder").ok);
    // A path below a plain file can't be created as a folder, whatever rights the user running the
    // test has.
    const std::filesystem::path unusable = folder / "plain-file" / "cache";
    LogCapture capture;
    NavMeshBakeCache cache;
    const std::vector<NavBox> level = SmallLevel();
    std::vector<NavBox> otherLevel = level;
    otherLevel.pop_back();
    NavMeshBakeSettings settings;
    EXPECT_EQ(cache.Bake(level, settings, unusable).data, NavMeshBaker::Bake(level, settings).data);
    // A second level makes the cache try the folder again. The mesh still has to be right, while
    // the warning must not be repeated.
    EXPECT_EQ(cache.Bake(otherLevel, settings, unusable).data, NavMeshBaker::Bake(otherLevel, settings).data);
    EXPECT_EQ(cache.bakesRun(), 2);
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(capture.lines()[0].level, LogLevel::Warning);
    EXPECT_TRUE(capture.ContainsSubstring("Navigation: cannot keep the baked mesh in " + unusable.string() + " ("));
    EXPECT_TRUE(capture.ContainsSubstring("); it is baked again at every start."));
}

// Processes sharing the folder (report --jobs N) write the same file at once; a file is only
// ever replaced whole, so each reader finds nothing or the whole mesh, never a part of one.
TEST(NavMeshDiskCache, WritersAndReadersAtOnceNeverSeeHalfAFile) {
    TempFolder folder;
    const std::vector<NavBox> level = SmallLevel();
    const NavMeshBakeSettings settings;
    const NavMeshBaker::Result fresh = NavMeshBaker::Bake(level, settings);
    // The key and the mesh are made once and shared by the threads, which just read them.
    const NavMeshDiskCache::Key key = NavMeshDiskCache::KeyFor(level, settings);
    LogCapture capture;
    // Counted in atomics and checked after the join, so the threads themselves hold no test
    // assertions.
    std::atomic<int> loaded{0}, wrong{0};
    std::vector<std::thread> workers;
    for (int w = 0; w < 4; ++w) {
        workers.emplace_back([&] {
            // Each worker has a disk cache of its own, as separate processes would; the folder is
            // what they share.
            NavMeshDiskCache disk;
            disk.SetFolder(folder.path());
            for (int i = 0; i < 25; ++i) {
                // Stored before loading, so from the first round on there is a file to find, and
                // every load has to succeed: 4 threads times 25 rounds make 100.
                disk.Store(key, fresh);
                if (auto kept = disk.Load(key)) {
                    ++loaded;
                    if (kept->data != fresh.data || kept->polygonCount != fresh.polygonCount) ++wrong;
                }
            }
        });
    }
    for (std::thread& t : workers) t.join();
    EXPECT_EQ(loaded.load(), 100);
    EXPECT_EQ(wrong.load(), 0);
    EXPECT_TRUE(capture.messages().empty());
    // The full listing must equal the kept files, so each write has to rename or remove its
    // temporary file.
    EXPECT_EQ(folder.Names(), KeptFiles(folder)) << "a temporary file was left behind";
    EXPECT_EQ(KeptFiles(folder).size(), 1u);
}
