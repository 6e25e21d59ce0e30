/*
 * Builds a small World for each test and moves it by hand, with Step for one frame or Advance for
 * a stretch of game time, then reads the components back. The Animator tests cover named
 * parameters and the IK pass, in which behaviours on the same object set goals through
 * OnAnimatorIK. Those behaviours write into a journal owned by the test, so the order of calls can
 * be compared as a list. The Animation tests follow clips through starting, ending, looping and
 * stopping.
 */
#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/anim/TwoBoneIKConstraint.h"
#include "platform/core/Behaviour.h"
#include "platform/core/World.h"
#include "platform/log/Debug.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Puts the left hand on a mount during the IK pass and notes when the pass ran.
class HandOnMount : public Behaviour {
public:
    // Borrowed from the test and used without a check, so it must be set before the first Step.
    std::vector<std::string>* journal = nullptr;
    // Passed on unclamped, so a test can hand the Animator a value outside 0 to 1.
    float weight = 1;
    void LateUpdate() override { journal->push_back("LateUpdate"); }
    void OnAnimatorIK(int layer) override {
        journal->push_back("IK " + std::to_string(layer));
        // Looked up on the same object in each pass, so the Animator has to sit beside this
        // behaviour.
        Animator* a = GetComponent<Animator>();
        a->SetIKPositionWeight(AvatarIKGoal::LeftHand, weight);
        a->SetIKPosition(AvatarIKGoal::LeftHand, {1, 2, 3});
    }
};

TEST(Animator, HelloWorldBoolsReadBackAndUnknownNamesAreFalse) {
    World world;
    auto* animator = world.CreateGameObject("zombie")->AddComponent<Animator>();
    animator->SetBool("IsRunning", true);
    animator->SetBool("IsAttacking", false);
    EXPECT_TRUE(animator->GetBool("IsRunning"));
    EXPECT_FALSE(animator->GetBool("IsAttacking"));
    EXPECT_FALSE(animator->GetBool("IsDeath"));
    animator->SetBool("IsRunning", false);
    EXPECT_FALSE(animator->GetBool("IsRunning"));
}

// Names of the same length, one the start of another, and names handed over in a buffer that is
// then reused: each parameter is its own, found by its whole name.
TEST(Animator, EachParameterIsFoundByItsWholeName) {
    World world;
    auto* animator = world.CreateGameObject("zombie")->AddComponent<Animator>();
    // One buffer carries two names of six letters. A parameter that kept a view of the buffer
    // instead of its text would turn from "IsIdle" into "IsDead" on the next assignment.
    std::string buffer = "IsIdle";
    animator->SetBool(buffer, true);
    buffer = "IsDead";
    animator->SetBool(buffer, false);
    animator->SetBool("Is", true);
    animator->SetBool("IsIdleToo", false);
    animator->SetFloat("IsIdle", 3);
    const std::vector<std::pair<std::string, bool>> expected = {
        {"IsIdle", true}, {"IsDead", false}, {"Is", true}, {"IsIdleToo", false}, {"IsIdl", false}, {"", false}};
    // "IsIdl" and the empty name were not set, so they must read false even though "IsIdl" is the
    // start of a name that is true.
    for (const auto& [name, value] : expected) EXPECT_EQ(animator->GetBool(name), value) << name;
    EXPECT_FLOAT_EQ(animator->GetFloat("IsIdle"), 3);  // floats and bools do not share names
    EXPECT_FLOAT_EQ(animator->GetFloat("IsDead"), 0);
    // Setting through the refilled buffer must reach the parameter made earlier under that name,
    // and leave its prefix "Is" alone.
    buffer = "IsIdle";
    animator->SetBool(buffer, false);
    EXPECT_FALSE(animator->GetBool("IsIdle"));
    EXPECT_TRUE(animator->GetBool("Is"));
}

TEST(Animator, FloatsAndTheControllerSwap) {
    World world;
    auto* animator = world.CreateGameObject("player")->AddComponent<Animator>();
    animator->SetFloat("Speed", 2.5f);
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 2.5f);
    EXPECT_FLOAT_EQ(animator->GetFloat("Unknown"), 0);
    animator->runtimeAnimatorController = "PlayerLocomotion";
    animator->runtimeAnimatorController = "PlayerDeath";
    EXPECT_EQ(animator->runtimeAnimatorController, "PlayerDeath");
}

TEST(Animator, SwitchingTheObjectOffResetsParametersUnlessKept) {
    World world;
    GameObject* o = world.CreateGameObject("car");
    auto* animator = o->AddComponent<Animator>();
    animator->SetBool("Open", true);
    // Going off is what clears the parameters; coming back on does not restore them.
    o->SetActive(false);
    o->SetActive(true);
    EXPECT_FALSE(animator->GetBool("Open"));

    // Has to be set before the object goes off. The bool is set again because the first round has
    // cleared it.
    animator->keepAnimatorStateOnDisable = true;
    animator->SetBool("Open", true);
    o->SetActive(false);
    o->SetActive(true);
    EXPECT_TRUE(animator->GetBool("Open"));
}

TEST(Animator, IKPassRunsAfterLateUpdateAndKeepsClampedGoals) {
    // Declared before the world, so it is destroyed after it and the behaviours' pointer stays
    // valid for the world's whole life.
    std::vector<std::string> j;
    World world;
    GameObject* o = world.CreateGameObject("player");
    auto* animator = o->AddComponent<Animator>();
    auto* hand = o->AddComponent<HandOnMount>();
    hand->journal = &j;
    // Above the range on purpose: 1.7 must read back as 1 below.
    hand->weight = 1.7f;
    world.Step();
    EXPECT_EQ(j, (std::vector<std::string>{"LateUpdate", "IK 0"}));
    EXPECT_FLOAT_EQ(animator->GetIKPositionWeight(AvatarIKGoal::LeftHand), 1);
    // The position is kept as given; the clamp concerns the weight alone.
    EXPECT_EQ(animator->GetIKPosition(AvatarIKGoal::LeftHand), Vector3(1, 2, 3));
    EXPECT_EQ(animator->ikPassCount(), 1);

    // With the flag off the frame still runs but the pass does not, so the count stays at 1.
    animator->ikPass = false;
    world.Step();
    EXPECT_EQ(animator->ikPassCount(), 1);
}

// Adds a helper behaviour from inside its IK hook, once: the helper first hears the next pass.
class GrowsAHelper : public Behaviour {
public:
    std::vector<std::string>* journal = nullptr;
    bool grown = false;
    // Defined below Helper, because AddComponent<Helper> needs the complete type.
    void OnAnimatorIK(int) override;
};

class Helper : public Behaviour {
public:
    std::vector<std::string>* journal = nullptr;
    void OnAnimatorIK(int) override { journal->push_back("helper"); }
};

void GrowsAHelper::OnAnimatorIK(int) {
    journal->push_back("grower");
    // exchange returns the old value and sets the flag in one go: the first pass sees false and
    // adds the helpers, later passes see true and leave.
    if (std::exchange(grown, true)) return;
    for (int i = 0; i < 8; ++i) gameObject()->AddComponent<Helper>()->journal = journal;  // the list grows and moves
}

TEST(Animator, IKPassCallsTheBehavioursPresentWhenItStartsInOrder) {
    std::vector<std::string> j;
    World world;
    GameObject* o = world.CreateGameObject("player");
    // The grower is added first, so it heads the journal and its additions happen while later
    // behaviours are still to be visited.
    o->AddComponent<GrowsAHelper>()->journal = &j;
    o->AddComponent<Animator>();
    auto* off = o->AddComponent<Helper>();
    off->journal = &j;
    // Disabled before the first Step, so it is present in the pass but must not be called.
    off->SetEnabled(false);
    world.Step();
    EXPECT_EQ(j, (std::vector<std::string>{"grower"}));  // neither the disabled one nor those just added
    j.clear();
    off->SetEnabled(true);
    world.Step();
    // Ten calls: the grower, the helper enabled just now and the eight from the first pass. The
    // grower adds no more, as its flag is set.
    std::vector<std::string> expected(10, "helper");
    expected.front() = "grower";
    EXPECT_EQ(j, expected);  // the switched-on one, then the eight added last frame, in order
}

TEST(Animator, GoalsNotSetInAPassAreReleased) {
    std::vector<std::string> j;
    World world;
    GameObject* o = world.CreateGameObject("player");
    auto* animator = o->AddComponent<Animator>();
    auto* hand = o->AddComponent<HandOnMount>();
    hand->journal = &j;
    world.Step();
    // The first pass left the weight at 1. With the hand disabled nobody sets the goal in the
    // second pass, and the weight must fall to 0 instead of staying.
    hand->SetEnabled(false);
    world.Step();
    EXPECT_FLOAT_EQ(animator->GetIKPositionWeight(AvatarIKGoal::LeftHand), 0);
}

TEST(TwoBoneIKConstraint, WeightIsAppliedClamped) {
    World world;
    auto* arm = world.CreateGameObject("leftArmIK")->AddComponent<TwoBoneIKConstraint>();
    EXPECT_FLOAT_EQ(arm->effectiveWeight(), 1);
    arm->weight = 0;
    EXPECT_FLOAT_EQ(arm->effectiveWeight(), 0);
    // Clamped from below as well: -0.5 counts as 0.
    arm->weight = -0.5f;
    EXPECT_FLOAT_EQ(arm->effectiveWeight(), 0);
}

TEST(Animation, PlayedClipEndsAfterItsLengthOfGameTime) {
    World world;
    GameObject* o = world.CreateGameObject("doors");
    // Off while the clips are added, so that switching the object on finds a first clip to play.
    o->SetActive(false);
    auto* doors = o->AddComponent<Animation>();
    doors->AddClip("kapilarAcik", 1.0f);
    doors->AddClip("kapilarAcikKapali", 1.0f);
    o->SetActive(true);  // plays the first clip automatically
    EXPECT_TRUE(doors->IsPlaying("kapilarAcik"));

    EXPECT_TRUE(doors->Play("kapilarAcikKapali"));  // stops the other clip
    EXPECT_FALSE(doors->IsPlaying("kapilarAcik"));
    // 0.95 s is just short of the clip's 1 s; the further 0.1 s makes 1.05 s and passes the end.
    // The margins leave room for whole frames.
    world.Advance(0.95f);
    EXPECT_TRUE(doors->IsPlaying("kapilarAcikKapali"));
    world.Advance(0.1f);
    EXPECT_FALSE(doors->isPlaying());
    // The automatic start counts as well as the explicit Play.
    EXPECT_EQ(doors->playCount(), 2);
}

TEST(Animation, NormalizedTimeRunsOverTheClipAndWrapsWhenLooping) {
    World world;
    auto* flash = world.CreateGameObject("DamageRed")->AddComponent<Animation>();
    // The object is already active when the clips arrive, and adding them does not start one.
    flash->AddClip("once", 1.0f);
    flash->AddClip("spin", 0.5f, true);
    EXPECT_FLOAT_EQ(flash->normalizedTime(), 0);  // nothing plays
    flash->Play("once");
    world.Advance(0.25f);
    // A quarter of a 1 s clip. The tolerance allows for time that moves in frames.
    EXPECT_NEAR(flash->normalizedTime(), 0.25f, 0.02f);
    world.Advance(1.0f);
    EXPECT_FLOAT_EQ(flash->normalizedTime(), 0);  // ended
    flash->Play("spin");
    // 0.6 s over a 0.5 s clip is 1.2 turns, which wraps to 0.2.
    world.Advance(0.6f);
    EXPECT_NEAR(flash->normalizedTime(), 0.2f, 0.04f);
}

TEST(Animation, DefaultClipStopAndUnknownClip) {
    World world;
    auto* handbrake = world.CreateGameObject("ElFreni")->AddComponent<Animation>();
    EXPECT_FALSE(handbrake->Play());  // no clips yet
    handbrake->AddClip("pull", 0.5f);
    handbrake->AddClip("ElFreniCek", 0.5f, true);
    // Names the clip for Play without an argument. It is the second one added, so the check below
    // shows that this field decides and not the order of adding.
    handbrake->clip = "ElFreniCek";
    EXPECT_TRUE(handbrake->Play());
    // Six times the clip's length, so a clip that did not loop would have ended.
    world.Advance(3.0f);
    EXPECT_TRUE(handbrake->IsPlaying("ElFreniCek"));  // loops
    handbrake->Stop();
    EXPECT_FALSE(handbrake->isPlaying());

    // Captures the log from here on, since an unknown name must both return false and be named in
    // a message.
    LogCapture capture;
    EXPECT_FALSE(handbrake->Play("missing"));
    EXPECT_TRUE(capture.ContainsSubstring("missing"));
}

}  // namespace
