/*
 * Runs small physics worlds and checks which enter, stay and exit events trigger colliders
 * deliver, to whom and in what order. A typical case places a trigger zone and some visitors,
 * attaches recorders that store lines such as "enter visitor", advances simulated time and reads
 * the lines back. Small helper behaviours supply what the recorders can't: steady motion, a
 * collider switched off in mid-frame, a journal shared by several objects, and components that
 * claim or decline to be a body. Where an exit is under test, the world must first advance far
 * enough for the overlap to be recorded, since an exit needs an earlier enter.
 */
#include "PhysicsTestScene.h"

#include <gtest/gtest.h>

namespace {

// Moves its object at a constant velocity, as a navigation agent writes transforms.
class Mover : public Behaviour {
public:
    // Units per second, because Update scales it by the frame's deltaTime: {3, 0, 0} carries an
    // object from x = -4 to about x = 5 in three seconds.
    Vector3 velocity;
    void Update() override { transform()->SetPosition(transform()->position() + velocity * time().deltaTime); }
};

// Disables a collider from inside a frame's Update when armed, and notes how many exits a
// watched recorder had heard of right afterwards.
class Disabler : public Behaviour {
public:
    // Update does nothing while this is unset, even when armed.
    Ref<Collider> target;
    // Optional: without a recorder the collider is still disabled, but exitsRightAfter keeps its
    // old value.
    Ref<ContactRecorder> watched;
    bool armed = false;
    // Starts at -1 so that "never measured" can't be mistaken for a measured count of zero exits.
    int exitsRightAfter = -1;
    void Update() override {
        if (!armed || !target) return;
        // The count below is taken in the same Update call, so it includes just those exits
        // delivered before SetEnabled returned or earlier. Clearing the flag makes this fire once
        // per arming.
        target->SetEnabled(false);
        armed = false;
        if (watched) exitsRightAfter = watched->CountPrefix("exit");
    }
};

// Stands for a navigation agent: a component that declares its object a body.
class AgentLike : public Component, public BodyOwner {};
// An agent in a state in which it is no body.
class OptedOutAgent : public Component, public BodyOwner {
public:
    // Deriving from BodyOwner isn't enough to own child colliders; this answer decides.
    // ChildCollider expects the child's attachedBody to be the child itself when it is false.
    bool IsBodyOwner() const override { return false; }
};

// Writes "<self> <- <other>" for every trigger enter into a shared journal.
class Journal : public Behaviour {
public:
    // Borrowed from the test and written through without a null check, so it must be set before
    // the world advances into an overlap.
    std::vector<std::string>* lines = nullptr;
    void OnTriggerEnter(Collider& other) override { lines->push_back(name() + " <- " + other.gameObject()->name); }
};

// Hands back the object rather than a collider so that callers can chain AddComponent or set a
// layer. The collider becomes a trigger before any time passes, so no step treats it as solid.
GameObject* MakeZone(World& world, const std::string& name, const Vector3& at, float radius) {
    GameObject* zone = MakeSphere(world, name, at, radius);
    zone->GetComponent<SphereCollider>()->isTrigger = true;
    return zone;
}

TEST(PhysicsTrigger, ReportsEnterOnceStayWhileOverlappingAndExitOnce) {
    World world;
    auto* zone = MakeZone(world, "zone", Vector3::zero(), 1)->AddComponent<ContactRecorder>();
    GameObject* walker = MakeCapsule(world, "walker", {-4, -0.9f, 0});
    walker->AddComponent<Mover>()->velocity = {3, 0, 0};
    auto* walkerSide = walker->AddComponent<ContactRecorder>();

    world.Advance(3.0f);

    // An assertion, because front() and back() below are undefined on an empty vector. Three is
    // the least a passage can give: an enter, one stay and an exit.
    ASSERT_GE(zone->events.size(), 3u);
    EXPECT_EQ(zone->events.front(), "enter walker");
    EXPECT_EQ(zone->events.back(), "exit walker");
    EXPECT_EQ(zone->Count("enter walker"), 1);
    EXPECT_EQ(zone->Count("exit walker"), 1);
    // Overlapping while |x| < 1.3: about 0.87 s, some 43 physics steps.
    EXPECT_EQ(zone->Count("stay walker"), static_cast<int>(zone->events.size()) - 2);
    EXPECT_NEAR(zone->Count("stay walker"), 43, 2);
    // The walker is told about the zone the same way.
    EXPECT_EQ(walkerSide->Count("enter zone"), 1);
    EXPECT_EQ(walkerSide->Count("exit zone"), 1);
}

struct EndCase {
    const char* what;  // which side goes away: "visitor" or "zone"
    // Matched by text in the test body. A spelling that fits none of the branches would leave the
    // overlap in place, and the case would fail for lack of an exit.
    const char* how;
};

class EndingOverlap : public ::testing::TestWithParam<EndCase> {};

// Both objects sit on the same spot, so they overlap from the first physics step. One side is then
// removed in the way the case names, and the recorder on the remaining side must hear of it
// exactly once.
TEST_P(EndingOverlap, ReportsExitOnceToTheOtherSide) {
    const EndCase& c = GetParam();
    World world;
    GameObject* zone = MakeZone(world, "zone", Vector3::zero(), 1);
    GameObject* visitor = MakeBox(world, "visitor", Vector3::zero(), {0.5f, 0.5f, 0.5f});
    auto* zoneSide = zone->AddComponent<ContactRecorder>();
    auto* visitorSide = visitor->AddComponent<ContactRecorder>();
    auto* disabler = world.CreateGameObject("disabler")->AddComponent<Disabler>();
    world.Advance(0.05f);
    // Without a recorded enter there is no overlap to end, so going on would prove nothing.
    ASSERT_EQ(zoneSide->Count("enter visitor"), 1);

    bool visitorGoes = std::string(c.what) == "visitor";
    GameObject* going = visitorGoes ? visitor : zone;
    // The recorder read at the end belongs to the side that stays, because "destroy" takes the
    // other object's components away with it.
    ContactRecorder* told = visitorGoes ? zoneSide : visitorSide;
    std::string line = visitorGoes ? "exit visitor" : "exit zone";
    // Copied into a std::string so that the comparisons below compare text, not pointers.
    std::string how = c.how;
    Collider* collider = going->GetComponent<Collider>();
    if (how == "disable") collider->SetEnabled(false);
    if (how == "deactivate") going->SetActive(false);
    if (how == "destroy") world.Destroy(going);
    // Nothing is disabled yet: the Disabler acts from its own Update during the Advance below,
    // which ends the overlap inside a frame rather than between two Advance calls.
    if (how == "disable in update") {
        disabler->target = collider;
        disabler->armed = true;
    }
    // Runs well past the end of the overlap so that a repeated exit or a late stay would show up
    // in the events.
    world.Advance(0.2f);

    EXPECT_EQ(told->Count(line), 1);
    EXPECT_EQ(told->events.back(), line);  // no stays after it
}

INSTANTIATE_TEST_SUITE_P(Physics, EndingOverlap,
                         ::testing::Values(EndCase{"visitor", "disable"}, EndCase{"visitor", "deactivate"},
                                           EndCase{"visitor", "destroy"}, EndCase{"visitor", "disable in update"},
                                           EndCase{"zone", "disable"}, EndCase{"zone", "destroy"},
                                           EndCase{"zone", "disable in update"}));

// The Disabler counts exits straight after SetEnabled returns, so a 1 there means the exit came
// during the call and didn't wait for the next physics step. The final count shows that later
// steps don't report it again.
TEST(PhysicsTrigger, ExitDuringAFrameArrivesAtOnce) {
    World world;
    auto* zone = MakeZone(world, "zone", Vector3::zero(), 1)->AddComponent<ContactRecorder>();
    GameObject* visitor = MakeBox(world, "visitor", Vector3::zero(), {0.5f, 0.5f, 0.5f});
    auto* disabler = world.CreateGameObject("disabler")->AddComponent<Disabler>();
    world.Advance(0.05f);
    disabler->target = visitor->GetComponent<Collider>();
    disabler->watched = zone;
    disabler->armed = true;
    world.Advance(0.05f);
    EXPECT_EQ(disabler->exitsRightAfter, 1);
    EXPECT_EQ(zone->Count("exit visitor"), 1);
}

// Covers both orders: a zone put over a crate that has stood there for half a second, then a
// barrel put into a zone that has been waiting just as long.
TEST(PhysicsTrigger, NoticesStaticCollidersWhicheverCameFirst) {
    World world;
    MakeBox(world, "crate", Vector3::zero(), {1, 1, 1});
    world.Advance(0.5f);
    auto* late = MakeZone(world, "lateZone", {0.5f, 0, 0}, 0.6f)->AddComponent<ContactRecorder>();
    world.Advance(0.05f);
    EXPECT_EQ(late->Count("enter crate"), 1);

    auto* early = MakeZone(world, "earlyZone", {10, 0, 0}, 1)->AddComponent<ContactRecorder>();
    world.Advance(0.5f);
    MakeBox(world, "barrel", {10.2f, 0, 0}, {0.4f, 0.4f, 0.4f});
    world.Advance(0.05f);
    EXPECT_EQ(early->Count("enter barrel"), 1);
    // The crate's nearest face is 9.5 units from this zone's centre, far beyond its radius of 1.
    EXPECT_EQ(early->CountPrefix("enter crate"), 0);
}

// The zone spans y from -0.5 to 0.5, so a rock of radius 0.25 touches it at y = 0.75 and clears it
// at y = -0.75. From y = 3 under ordinary gravity that takes roughly 0.7 and 0.9 s, well inside
// the 1.5 s run.
TEST(PhysicsTrigger, ABodyFallingThroughATriggerIsReported) {
    World world;
    GameObject* zone = MakeBox(world, "zone", {0, 0, 0}, {4, 1, 4});
    zone->GetComponent<BoxCollider>()->isTrigger = true;
    auto* zoneSide = zone->AddComponent<ContactRecorder>();
    GameObject* rock = MakeSphere(world, "rock", {0, 3, 0}, 0.25f);
    rock->AddComponent<Rigidbody>();
    auto* rockSide = rock->AddComponent<ContactRecorder>();
    world.Advance(1.5f);
    EXPECT_EQ(zoneSide->Count("enter rock"), 1);
    EXPECT_EQ(zoneSide->Count("exit rock"), 1);
    EXPECT_EQ(rockSide->Count("enter zone"), 1);
    EXPECT_LT(rock->transform()->position().y, -1.0f);  // triggers never block
}

struct OwnerCase {
    // Picks the component the root gets; "none" matches no branch and leaves the root without a
    // body.
    const char* owner;
    bool ownerTold;
};

class ChildCollider : public ::testing::TestWithParam<OwnerCase> {};

// The hand's local offset of 2 under a root at height 5 puts it at (2, 5, 0), right on the crate.
// The hand is told in every case; the root hears of the crate only when it counts as the hand's
// body.
TEST_P(ChildCollider, EventsReachTheBodyItBelongsTo) {
    const OwnerCase& c = GetParam();
    World world;
    GameObject* root = world.CreateGameObject("root");
    root->transform()->SetPosition({0, 5, 0});
    std::string owner = c.owner;
    if (owner == "rigidbody") root->AddComponent<Rigidbody>()->isKinematic = true;
    // The controller's own shape is moved ten units up, away from the crate, so that an enter on
    // the root can come only through the hand.
    if (owner == "character") root->AddComponent<CharacterController>()->center = {0, 10, 0};
    if (owner == "agent") root->AddComponent<AgentLike>();
    if (owner == "opted-out agent") root->AddComponent<OptedOutAgent>();
    auto* rootSide = root->AddComponent<ContactRecorder>();
    GameObject* hand = world.CreateGameObject("hand", root->transform());
    hand->transform()->SetLocalPosition({2, 0, 0});
    hand->AddComponent<SphereCollider>()->isTrigger = true;
    auto* handSide = hand->AddComponent<ContactRecorder>();
    auto* crateSide = MakeBox(world, "crate", {2, 5, 0}, {0.5f, 0.5f, 0.5f})->AddComponent<ContactRecorder>();

    world.Advance(0.05f);

    EXPECT_EQ(handSide->Count("enter crate"), 1);
    EXPECT_EQ(rootSide->Count("enter crate"), c.ownerTold ? 1 : 0);
    EXPECT_EQ(crateSide->Count("enter hand"), 1);
    // With no owning body above it, a collider reports its own object, not null.
    EXPECT_EQ(hand->GetComponent<Collider>()->attachedBody(), c.ownerTold ? root : hand);
}

INSTANTIATE_TEST_SUITE_P(Physics, ChildCollider,
                         ::testing::Values(OwnerCase{"rigidbody", true}, OwnerCase{"character", true},
                                           OwnerCase{"agent", true}, OwnerCase{"opted-out agent", false},
                                           OwnerCase{"none", false}));

// The capsule and the reach sphere overlap on one object, which AgentLike makes a single body, so
// the recorder must stay empty.
TEST(PhysicsTrigger, ATriggerDoesNotReportItsOwnBody) {
    World world;
    GameObject* zombie = MakeCapsule(world, "zombie", Vector3::zero());
    zombie->AddComponent<AgentLike>();
    auto* reach = zombie->AddComponent<SphereCollider>();
    reach->isTrigger = true;
    reach->radius = 1.5f;
    reach->center = {0, 1, 0};
    auto* zombieSide = zombie->AddComponent<ContactRecorder>();
    world.Advance(0.2f);
    EXPECT_TRUE(zombieSide->events.empty());

    // Shows that the silence above wasn't a dead trigger: a capsule one unit away lies within the
    // reach of 1.5 and is reported.
    MakeCapsule(world, "player", {1, 0, 0});
    world.Advance(0.05f);
    EXPECT_EQ(zombieSide->Count("enter player"), 1);
}

// All four objects write to one vector, which keeps the order between receivers as well as within
// each of them.
TEST(PhysicsTrigger, PairsAreDeliveredInCreationOrder) {
    World world;
    std::vector<std::string> lines;
    for (const char* name : {"zoneA", "zoneB"})
        MakeZone(world, name, Vector3::zero(), 2)->AddComponent<Journal>()->lines = &lines;
    for (const char* name : {"v1", "v2"})
        MakeBox(world, name, {0.1f, 0, 0}, {0.5f, 0.5f, 0.5f})->AddComponent<Journal>()->lines = &lines;
    world.Advance(0.05f);
    // The two zones meet first, then zoneA's visitors in creation order, then zoneB's. Within a
    // pair the earlier-created object is told first. v1 and v2 overlap too, but neither is a
    // trigger, so they add no lines.
    EXPECT_EQ(lines,
              (std::vector<std::string>{"zoneA <- zoneB", "zoneB <- zoneA", "zoneA <- v1", "v1 <- zoneA", "zoneA <- v2",
                                        "v2 <- zoneA", "zoneB <- v1", "v1 <- zoneB", "zoneB <- v2", "v2 <- zoneB"}));
}

TEST(PhysicsTrigger, ADisabledBehaviourIsStillTold) {
    World world;
    auto* zone = MakeZone(world, "zone", Vector3::zero(), 1)->AddComponent<ContactRecorder>();
    zone->SetEnabled(false);
    MakeBox(world, "visitor", Vector3::zero(), {0.5f, 0.5f, 0.5f});
    world.Advance(0.05f);
    EXPECT_EQ(zone->Count("enter visitor"), 1);
}

// The pair is set as (3, 5) and read back as (5, 3), so the setting must be symmetric. "solid" is
// the control: it matches "ghost" in place and size but is on layer 4.
TEST(PhysicsTrigger, IgnoredLayerPairsNeverMeet) {
    World world;
    Physics::IgnoreLayerCollision(world, 3, 5);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(world, 5, 3));
    GameObject* zone = MakeZone(world, "zone", Vector3::zero(), 1);
    zone->SetLayer(3);
    auto* zoneSide = zone->AddComponent<ContactRecorder>();
    MakeBox(world, "ghost", Vector3::zero(), {0.5f, 0.5f, 0.5f})->SetLayer(5);
    MakeBox(world, "solid", Vector3::zero(), {0.5f, 0.5f, 0.5f})->SetLayer(4);
    world.Advance(0.05f);
    EXPECT_EQ(zoneSide->Count("enter solid"), 1);
    EXPECT_EQ(zoneSide->CountPrefix("enter ghost") + zoneSide->CountPrefix("stay ghost"), 0);
}

// A zone whose layer meets only a few colliders looks at each of them instead of asking the
// broadphase; it must notice exactly what a zone meeting everything notices.
TEST(PhysicsTrigger, AZoneMeetingFewCollidersSeesWhatAZoneMeetingManySees) {
    World world;
    constexpr int kSense = 3, kVisitors = 4;
    // The last argument is false just for layer 4, so "sense" can meet that layer alone; the other
    // 31, its own included, are ignored.
    for (int other = 0; other < 32; ++other) Physics::IgnoreLayerCollision(world, kSense, other, other != kVisitors);
    GameObject* sense = MakeZone(world, "sense", Vector3::zero(), 1);
    sense->SetLayer(kSense);
    auto* senseSide = sense->AddComponent<ContactRecorder>();
    auto* wideSide = MakeZone(world, "wide", Vector3::zero(), 1)->AddComponent<ContactRecorder>();
    // Far-off fillers make the wide zone one that meets many colliders.
    for (int i = 0; i < 40; ++i) MakeBox(world, "filler", {50.0f + 2.0f * static_cast<float>(i), 0, 0}, {1, 1, 1});

    auto visitor = [&](GameObject* o) {
        o->SetLayer(kVisitors);
        return o;
    };
    // Distances from the zones' centre to the nearest surface, against a radius of 1: this box
    // 0.7, the next 1.55 - 0.5 = 1.05, the capsule about 0.9, the sphere 2.1 - 1 = 1.1, and the
    // limb 1.3 - 0.5 = 0.8.
    visitor(MakeBox(world, "box corner in", {1.2f, 0.2f, 0.2f}, {1, 1, 1}));
    visitor(MakeBox(world, "box just out", {1.55f, 0, 0}, {1, 1, 1}));
    visitor(MakeCapsule(world, "capsule in", {0, -0.9f, 1.2f}));
    visitor(MakeSphere(world, "sphere out", {0, 0, -2.1f}, 1));
    GameObject* body = world.CreateGameObject("body");
    body->transform()->SetPosition({0, 3, 0});
    body->AddComponent<Rigidbody>()->isKinematic = true;
    GameObject* limb = visitor(MakeSphere(world, "limb in", {0, 1.3f, 0}, 0.5f));
    // Relies on SetParent keeping the world position. Read as local to a body at height 3, the
    // limb's 1.3 would become 4.3 and put it out of reach.
    limb->transform()->SetParent(body->transform());

    world.Advance(0.1f);
    const std::vector<std::string> expected = {"box corner in", "capsule in", "limb in"};
    for (const std::string& name : expected) {
        EXPECT_EQ(senseSide->Count("enter " + name), 1) << name;
        EXPECT_EQ(wideSide->Count("enter " + name), 1) << name;
    }
    for (const std::string name : {"box just out", "sphere out"}) {
        EXPECT_EQ(senseSide->CountPrefix("enter " + name), 0) << name;
        EXPECT_EQ(wideSide->CountPrefix("enter " + name), 0) << name;
    }
    // Exactly the three expected visitors, so nothing else got in under another name.
    EXPECT_EQ(senseSide->CountPrefix("enter"), 3);
    // The wide zone shares the same centre, but its layer is one that "sense" ignores.
    EXPECT_EQ(senseSide->CountPrefix("enter wide"), 0);
}

}  // namespace
