/*
 * Tests how a country flag is chosen: from a test code, from a stored code, or from a lookup over
 * HTTP, with a default when none of these gives a match. A loopback server answers the lookup with
 * the status and body the test sets, on its own thread. The manager's fields are filled in before
 * its first frame, and frames are then stepped until a texture appears on the renderer. The stored
 * code lives in an in-memory store that outlasts a restart of the world.
 */
#include "net/LoopbackServers.h"
#include "platform/core/World.h"
#include "platform/log/Debug.h"
#include "platform/render/MeshRenderer.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "platform/store/PlayerPrefs.h"
#include "services/CountryFlagManager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

// A flag manager in front of a loopback geolocation service whose answer the test chooses.
class CountryFlag : public ::testing::Test {
protected:
    void SetUp() override {
        PlayerPrefs::SetStore(&store);
        // The handler runs on a server thread. It reads status and body without a lock, so tests
        // set them before the first frame can send a request.
        server.server().Get("/json", [this](const httplib::Request&, httplib::Response& res) {
            ++requests;
            res.status = status;
            res.set_content(body, "application/json");
        });
        server.Start();
    }
    // PlayerPrefs keeps a pointer to this fixture's store, which must not outlive the fixture.
    void TearDown() override { PlayerPrefs::SetStore(nullptr); }

    // Fields are assigned after the component is added, which works because they are used only
    // once frames run. For the same reason a test can still change the endpoint or test mode
    // afterwards.
    CountryFlagManager* Make() {
        GameObject* flagObject = world().CreateGameObject("Flag");
        auto* renderer = flagObject->AddComponent<MeshRenderer>();
        auto* manager = world().CreateGameObject("CountryFlagManager")->AddComponent<CountryFlagManager>();
        manager->targetRenderer = renderer;
        manager->flags = {{"TR", tr}, {"DE", de}, {"TR", trSecond}};
        manager->defaultFlag = fallback;
        manager->endpoint = server.Url("http", "/json");
        return manager;
    }
    // Null means that no flag has been shown yet, which is what StartAndWait waits on.
    TexturePtr Shown(const CountryFlagManager* manager) const {
        const Material* material = manager->targetRenderer->sharedMaterial.get();
        return material ? material->mainTexture : nullptr;
    }
    // Steps frames until `done` holds; the answer comes over a real socket, so this waits for
    // it in wall-clock time, bounded.
    bool StepUntil(const std::function<bool()>& done) {
        // Twenty seconds is only the limit for a failing run. The short sleep between frames gives
        // the server thread time to answer.
        for (auto deadline = std::chrono::steady_clock::now() + 20s; std::chrono::steady_clock::now() < deadline;) {
            world().Step();
            if (done()) return true;
            std::this_thread::sleep_for(2ms);
        }
        return false;
    }
    bool LoggedContaining(const std::string& text) const {
        for (const std::string& line : log.messages()) {
            if (line.find(text) != std::string::npos) return true;
        }
        return false;
    }
    // Runs a start whose outcome is a flag (the lookup's, or at once).
    TexturePtr StartAndWait(CountryFlagManager* manager) {
        // The default flag is a texture too, so this also ends after a failed lookup; the caller
        // compares which one came. On a timeout the check fails and null is returned.
        EXPECT_TRUE(StepUntil([&] { return Shown(manager) != nullptr; }));
        return Shown(manager);
    }

    TexturePtr tr = Texture2D::Create("flag_TR", 3, 2, Color::red());
    TexturePtr de = Texture2D::Create("flag_DE", 3, 2, Color::black());
    TexturePtr trSecond = Texture2D::Create("flag_TR_2", 3, 2, Color::white());
    TexturePtr fallback = Texture2D::Create("flag_default", 3, 2, Color::gray());

    MemoryPreferenceStore store;
    LogCapture log;
    // Atomic because the server thread increments it while the test thread reads it.
    std::atomic<int> requests{0};
    int status = 200;
    std::string body = R"({"ip":"198.51.100.7","country":"DE","city":"Berlin"})";
    RunningServer<httplib::Server> server;  // after what its handler reads, so it stops first
    std::unique_ptr<World> worldHolder = std::make_unique<World>();
    World& world() { return *worldHolder; }
    // The next start of the game: a fresh scene over the same store and service.
    void Restart() { worldHolder = std::make_unique<World>(); }
};

TEST_F(CountryFlag, LookupStoresTheCodeAndShowsItsFlag) {
    CountryFlagManager* manager = Make();
    EXPECT_EQ(StartAndWait(manager), de);
    EXPECT_EQ(requests, 1);
    EXPECT_EQ(store.GetString("countryCode"), "DE");  // flushed to the store, not just pending
    EXPECT_TRUE(LoggedContaining("Bayrak değişti → DE"));
}

TEST_F(CountryFlag, StoredCodeIsUsedWithoutAnyRequest) {
    PlayerPrefs::SetString("countryCode", "TR");
    CountryFlagManager* manager = Make();
    // One frame is enough, as a stored code needs no answer from the socket.
    world().Step();
    EXPECT_EQ(Shown(manager), tr) << "the first of two entries with the same code wins";
    EXPECT_EQ(requests, 0);
}

TEST_F(CountryFlag, StoredCodeMatchingNoFlagShowsTheDefaultEveryStartAndIsNeverLookedUp) {
    // The list holds TR, so a comparison that ignored case would show that flag instead of the
    // default.
    PlayerPrefs::SetString("countryCode", "tr");  // a case-only difference does not match
    for (int start = 0; start < 2; ++start) {
        // The second start proves that showing the default neither replaced the stored code nor
        // led to a lookup.
        if (start > 0) Restart();
        CountryFlagManager* manager = Make();
        world().Step();
        EXPECT_EQ(Shown(manager), fallback) << "start " << start;
    }
    EXPECT_TRUE(LoggedContaining("Listede bulunamadı, default gösteriliyor: tr"));
    EXPECT_TRUE(LoggedContaining("Default bayrak gösterildi."));
    EXPECT_EQ(PlayerPrefs::GetString("countryCode"), "tr");
    EXPECT_EQ(requests, 0);
}

TEST_F(CountryFlag, TestModeSendsNothingAndTouchesNoStore) {
    CountryFlagManager* manager = Make();
    manager->testMode = true;
    manager->testCountryCode = "DE";
    world().Advance(0.2f);
    EXPECT_EQ(Shown(manager), de);
    EXPECT_EQ(requests, 0);
    EXPECT_FALSE(PlayerPrefs::HasKey("countryCode"));
    EXPECT_TRUE(LoggedContaining("TEST MODE AKTİF → Ülke kodu: DE"));
}

TEST_F(CountryFlag, EmptyEndpointSendsNothingAndShowsTheDefault) {
    CountryFlagManager* manager = Make();
    // With no stored code a lookup would normally follow, but an empty endpoint goes straight to
    // the default.
    manager->endpoint = "";
    world().Advance(0.2f);
    EXPECT_EQ(Shown(manager), fallback);
    EXPECT_EQ(requests, 0);
    EXPECT_FALSE(PlayerPrefs::HasKey("countryCode"));
}

// Answers that store nothing: the default shows, the line says why, and the next start asks again.
struct BadAnswer {
    const char* name;
    int status;
    const char* body;
    LogLevel level;
    const char* line;
};

class CountryFlagBadAnswer : public CountryFlag, public ::testing::WithParamInterface<BadAnswer> {};

TEST_P(CountryFlagBadAnswer, ShowsTheDefaultAndStoresNothing) {
    status = GetParam().status;
    body = GetParam().body;
    CountryFlagManager* manager = Make();
    EXPECT_EQ(StartAndWait(manager), fallback);
    EXPECT_FALSE(PlayerPrefs::HasKey("countryCode"));
    // Both views are checked: PlayerPrefs would show a value still pending, the store one already
    // flushed.
    EXPECT_FALSE(store.HasKey("countryCode"));
    bool found = false;
    for (const LogCapture::Line& line : log.lines()) {
        // Compares only the beginning, since the rest of a line may carry details that vary.
        found |= line.level == GetParam().level && line.message.starts_with(GetParam().line);
    }
    EXPECT_TRUE(found) << GetParam().line;
}

// ServerError carries a usable country on purpose: its body names DE, yet status 500 must lead to
// the default. The next three are valid JSON without a usable code: missing, empty, or the number
// 90 in place of text.
INSTANTIATE_TEST_SUITE_P(
    Answers, CountryFlagBadAnswer,
    ::testing::Values(BadAnswer{"ServerError", 500, "{\"country\":\"DE\"}", LogLevel::Error, "IP API hata: "},
                      BadAnswer{"NoCountry", 200, "{\"ip\":\"198.51.100.7\"}", LogLevel::Warning,
                                "Ülke kodu JSON içinde bulunamadı."},
                      BadAnswer{"EmptyCountry", 200, "{\"country\":\"\"}", LogLevel::Warning,
                                "Ülke kodu JSON içinde bulunamadı."},
                      BadAnswer{"CountryNotText", 200, "{\"country\":90}", LogLevel::Warning,
                                "Ülke kodu JSON içinde bulunamadı."},
                      BadAnswer{"NotJson", 200, "<html>busy</html>", LogLevel::Warning, "IP API answer is not JSON"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CountryFlag, FailedRequestLogsTheErrorTextAndTheNextStartAsksAgain) {
    CountryFlagManager* manager = Make();
    // Nothing listens there, so the request fails without reaching the test's server.
    manager->endpoint = ClosedPortUrl();
    EXPECT_EQ(StartAndWait(manager), fallback);
    bool errorWithText = false;
    for (const LogCapture::Line& line : log.lines()) {
        errorWithText |= line.level == LogLevel::Error && line.message.starts_with("IP API hata: ") &&
                         line.message.size() > std::string("IP API hata: ").size();
    }
    EXPECT_TRUE(errorWithText);
    EXPECT_FALSE(PlayerPrefs::HasKey("countryCode"));

    Restart();  // the next start of the game
    CountryFlagManager* retry = Make();
    EXPECT_EQ(StartAndWait(retry), de);
    // Only the retry was counted. It could go out because the failed start had stored no code, and
    // Make pointed the new manager at the running server again.
    EXPECT_EQ(requests, 1);
}

}  // namespace
