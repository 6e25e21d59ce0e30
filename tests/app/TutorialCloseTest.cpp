// No dead end in the tutorial: at every step, every screen a player can open and close (and
// every one already open) is opened and closed again, and the step's hand must still be on
// screen afterwards, so the player always sees where to go on. The autopilot walks the steps.
#include "AppFixture.h"

#include "app/autopilot/Autopilot.h"
#include "common/SceneNames.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "waves/TutorialManager.h"

#include <set>
#include <string>
#include <vector>

namespace {

GameObject* FindAny(World& w, const std::string& name) {
    for (GameObject* o : w.objects())
        if (o->name == name && !o->destroyQueued()) return o;
    return nullptr;
}

// A tap on a named button, as a player makes it: nothing happens unless it is shown and live.
bool Tap(World& w, const std::string& name) {
    GameObject* o = FindAny(w, name);
    Button* b = o ? o->GetComponent<Button>() : nullptr;
    return b && o->activeInHierarchy() && b->Click();
}

class TutorialCloseTest : public AppTest {
protected:
    void Run(double seconds) {
        for (double end = session->gameSeconds() + seconds; session->gameSeconds() < end;) session->Step();
    }
    int Step() const { return tutorial ? tutorial->whichTutorial : -1; }
    bool HandShown() {
        const int step = Step();
        if (step < 0 || step >= 12) return true;  // finished: nothing to point at
        GameObject* hand = FindAny(session->world(), SceneNames::TutorialHand(step + 1));
        return hand && hand->activeInHierarchy();
    }
    // Taps every close control on screen; true if one was tapped.
    bool CloseWhatIsOpen() {
        bool closed = false;
        for (const std::string& close : Closers()) {
            if (Tap(session->world(), close)) {
                closed = true;
                Run(0.3);
            }
        }
        return closed;
    }
    static std::vector<std::string> Closers() {
        using N = SceneNames;
        return {std::string(N::SkillPanelClose), std::string(N::WeaponPanelClose), std::string(N::SuppliesClose),
                N::PlacementControl(N::BarricadeKind, "CloseButton"), N::PlacementControl(N::TurretKind, "CloseButton"),
                N::PlacementControl(N::MineKind, "CloseButton"), "SettingsClose"};
    }
    static std::vector<std::string> Openers() {
        using N = SceneNames;
        return {std::string(N::ArmoryButton), std::string(N::SuppliesButton), std::string(N::BarricadesButton),
                std::string(N::TurretsButton), std::string(N::MinesButton), "SettingsButton",
                std::string(N::SkillsButton)};
    }

    std::unique_ptr<GameSession> session;
    TutorialManager* tutorial = nullptr;
};

TEST_F(TutorialCloseTest, EveryScreenClosedAtEveryStepLeavesTheNextHandShown) {
    StartFresh();
    session = std::make_unique<GameSession>();
    tutorial = session->world().FindObjectOfType<TutorialManager>();
    ASSERT_NE(tutorial, nullptr);
    Autopilot pilot(session->world(), Autopilot::Revive::Take);
    std::set<int> checked;
    auto expectHand = [&](int from, const std::string& what) {
        checked.insert(Step());
        EXPECT_TRUE(HandShown()) << "step " << from << ": " << what << " left no hand for step " << Step();
    };
    int last = -1;
    while (session->gameSeconds() < 400 && Step() != TutorialManager::kFinished) {
        pilot.Tick();
        session->Step();
        if (Step() == last || !HandShown()) continue;
        last = Step();
        checked.insert(last);
        // What is open now, closed; then each screen the player could open, opened and closed.
        CloseWhatIsOpen();
        expectHand(last, "closing what was open");
        for (const std::string& open : Openers()) {
            if (!Tap(session->world(), open)) continue;
            Run(0.3);
            CloseWhatIsOpen();
            expectHand(last, open + " opened and closed");
        }
        last = Step();
    }
    EXPECT_EQ(Step(), TutorialManager::kFinished) << "the tutorial ran to its end after every probe";
    for (int step = 0; step < 12; ++step) EXPECT_TRUE(checked.contains(step)) << "step " << step << " was not probed";
}

}  // namespace
