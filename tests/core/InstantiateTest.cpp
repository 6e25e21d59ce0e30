/*
 * Checks how instantiating copies a template or a scene object, with its children and components,
 * into the scene. Plain fields are copied by value, references to something inside the source are
 * redirected to its counterpart in the copy, and references to something outside keep their
 * target. The tests build a small gun tree, copy it and compare the copy with pointers kept from
 * the original. Values, pose and references must be in place before Awake and OnEnable run, so the
 * gun records what it saw in those callbacks.
 */
#include "platform/core/Behaviour.h"
#include "platform/core/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class Health : public Behaviour {
public:
    int health = 100;
};

// A weapon-like component with every kind of reference a template holds.
class Gun : public Behaviour {
public:
    int damage = 10;
    std::string label = "gun";
    Ref<GameObject> muzzle;                 // a child of the template
    Ref<GameObject> target;                 // an object outside the template
    Ref<Health> ownHealth;                  // a component on the template root
    Ref<Health> barrelHealth;               // a component on a grandchild
    Ref<Transform> self;                    // the template root's own transform
    std::vector<Ref<Transform>> waypoints;  // children, held in a container
    std::vector<int> magazine{1, 2, 3};

    // What the references looked like when the copy woke up.
    bool awakeSawCopyMuzzle = false;
    bool awakeSawOutsideTarget = false;
    bool awakeSawCopyWaypoints = false;
    bool enableSawCopyHealth = false;
    Vector3 awakePosition;
    int awakeDamage = 0;

    void Awake() override {
        // The template's muzzle has the template root as its parent, so this holds only when the
        // reference points at the copy's muzzle.
        awakeSawCopyMuzzle = muzzle && muzzle->transform()->parent() == transform();
        awakeSawOutsideTarget = target && !target->transform()->IsChildOf(transform());
        // Starts from non-empty, as the loop alone would accept an empty list; one null or outside
        // waypoint then turns it false.
        awakeSawCopyWaypoints = !waypoints.empty();
        for (const auto& w : waypoints) awakeSawCopyWaypoints &= w && w->IsChildOf(transform());
        awakePosition = transform()->position();
        awakeDamage = damage;
    }
    // Compares the owning objects, so a reference left on the template's Health gives false.
    void OnEnable() override { enableSawCopyHealth = ownHealth && ownHealth->gameObject() == gameObject(); }
};

// The template tree: root (Gun, Health) -> muzzle -> barrel (Health), root -> sight.
struct GunTemplate {
    // Bare pointers to objects the world owns, so the struct must not be used after the world is
    // gone.
    GameObject* root;
    GameObject* muzzle;
    GameObject* barrel;
    GameObject* sight;
    Gun* gun;
    Health* health;
    Health* barrelHealth;
};

// The outside object may be null, which leaves the gun with an empty target.
GunTemplate MakeGun(World& world, GameObject* outside) {
    GunTemplate t{};
    t.root = world.CreateTemplate("Gun");
    // Parenting to the template root is what makes these objects part of the template, so they are
    // copied along with it.
    t.muzzle = world.CreateGameObject("Muzzle", t.root->transform());
    t.barrel = world.CreateGameObject("Barrel", t.muzzle->transform());
    t.sight = world.CreateGameObject("Sight", t.root->transform());
    t.muzzle->transform()->SetLocalPosition({0, 0, 1});
    t.health = t.root->AddComponent<Health>();
    t.barrelHealth = t.barrel->AddComponent<Health>();
    t.gun = t.root->AddComponent<Gun>();
    t.gun->muzzle = t.muzzle;
    t.gun->target = outside;
    t.gun->ownHealth = t.health;
    t.gun->barrelHealth = t.barrelHealth;
    t.gun->self = t.root->transform();
    // Sight stands before barrel, unlike a walk down the tree, so a list rebuilt from the
    // hierarchy instead of copied would fail the order checks.
    t.gun->waypoints = {t.muzzle->transform(), t.sight->transform(), t.barrel->transform()};
    return t;
}

TEST(Instantiate, HelloWorldCopiesATemplateIntoTheSceneAtAPose) {
    World world;
    GameObject* prefab = world.CreateTemplate("Zombie");
    prefab->tag = "Zombie";
    prefab->SetLayer(9);
    prefab->AddComponent<Health>()->health = 250;
    GameObject* copy = world.Instantiate(prefab, {1, 2, 3}, Quaternion::Euler(0, 90, 0));
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->isTemplate());
    EXPECT_TRUE(copy->activeInHierarchy());
    EXPECT_EQ(copy->tag, "Zombie");
    EXPECT_EQ(copy->layer(), 9);
    EXPECT_EQ(copy->transform()->position(), Vector3(1, 2, 3));
    EXPECT_EQ(copy->transform()->rotation(), Quaternion::Euler(0, 90, 0));
    EXPECT_EQ(copy->GetComponent<Health>()->health, 250);
    // The template has the same tag, yet the search must return the copy: templates are not part
    // of the scene.
    EXPECT_EQ(world.FindWithTag("Zombie"), copy);
    EXPECT_FALSE(prefab->activeInHierarchy());
}

TEST(Instantiate, CopyTakesTheTemplatesCurrentValuesAndLaterChangesReachOnlyLaterCopies) {
    World world;
    GunTemplate t = MakeGun(world, world.CreateGameObject("Player"));
    t.gun->damage = 25;
    t.gun->label = "rifle";
    GameObject* first = world.Instantiate(t.root, {}, Quaternion::identity());
    Gun* firstGun = first->GetComponent<Gun>();
    EXPECT_EQ(firstGun->damage, 25);
    EXPECT_EQ(firstGun->label, "rifle");
    // Awake already saw 25, so field values are copied before it runs.
    EXPECT_EQ(firstGun->awakeDamage, 25);

    t.gun->damage = 40;
    // The copy must have a vector of its own; with shared storage the first copy would see four
    // elements.
    t.gun->magazine.push_back(4);
    EXPECT_EQ(firstGun->damage, 25);
    EXPECT_EQ(firstGun->magazine.size(), 3u);

    Gun* secondGun = world.Instantiate(t.root, {}, Quaternion::identity())->GetComponent<Gun>();
    EXPECT_EQ(secondGun->damage, 40);
    EXPECT_EQ(secondGun->magazine.size(), 4u);
    secondGun->damage = 1;  // a copy's own changes reach neither the template nor other copies
    EXPECT_EQ(t.gun->damage, 40);
    EXPECT_EQ(firstGun->damage, 25);
}

TEST(Instantiate, RefsIntoTheTemplatePointIntoTheCopyAndOutsideRefsKeepTheirTarget) {
    World world;
    GameObject* player = world.CreateGameObject("Player");
    GunTemplate t = MakeGun(world, player);
    GameObject* copy = world.Instantiate(t.root, {5, 0, 0}, Quaternion::identity());
    Gun* gun = copy->GetComponent<Gun>();
    GameObject* muzzle = copy->transform()->Find("Muzzle")->gameObject();
    GameObject* barrel = copy->transform()->Find("Muzzle/Barrel")->gameObject();
    GameObject* sight = copy->transform()->Find("Sight")->gameObject();

    EXPECT_EQ(gun->muzzle.get(), muzzle);
    EXPECT_NE(gun->muzzle.get(), t.muzzle);
    // The player is not in the copied tree, so there is no counterpart to redirect to.
    EXPECT_EQ(gun->target.get(), player);
    EXPECT_EQ(gun->ownHealth.get(), copy->GetComponent<Health>());
    // The barrel is two levels down, so redirection must cover the whole tree and not just direct
    // children.
    EXPECT_EQ(gun->barrelHealth.get(), barrel->GetComponent<Health>());
    EXPECT_EQ(gun->self.get(), copy->transform());
    ASSERT_EQ(gun->waypoints.size(), 3u);
    EXPECT_EQ(gun->waypoints[0].get(), muzzle->transform());
    EXPECT_EQ(gun->waypoints[1].get(), sight->transform());
    EXPECT_EQ(gun->waypoints[2].get(), barrel->transform());

    // The template keeps its own references.
    EXPECT_EQ(t.gun->muzzle.get(), t.muzzle);
    EXPECT_EQ(t.gun->ownHealth.get(), t.health);
    EXPECT_EQ(t.gun->waypoints[0].get(), t.muzzle->transform());
}

TEST(Instantiate, AwakeAndOnEnableRunInsideInstantiateWithReferencesRedirected) {
    World world;
    GunTemplate t = MakeGun(world, world.CreateGameObject("Player"));
    EXPECT_FALSE(t.gun->awakeSawCopyMuzzle);  // a template never wakes
    GameObject* copy = world.Instantiate(t.root, {0, 3, 0}, Quaternion::identity());
    Gun* gun = copy->GetComponent<Gun>();
    EXPECT_TRUE(gun->awakeSawCopyMuzzle);
    EXPECT_TRUE(gun->awakeSawOutsideTarget);
    EXPECT_TRUE(gun->awakeSawCopyWaypoints);
    EXPECT_TRUE(gun->enableSawCopyHealth);
    // The pose is applied before Awake; otherwise the recorded position would be the template's
    // and not the one asked for.
    EXPECT_EQ(gun->awakePosition, Vector3(0, 3, 0));
    EXPECT_TRUE(gun->isActiveAndEnabled());
}

TEST(Instantiate, InsideABuildBatchTheCopyWakesWhenTheBatchEnds) {
    World world;
    // No outside object is given, so the target seen by Awake can only be the one set inside the
    // batch.
    GunTemplate t = MakeGun(world, nullptr);
    GameObject* player = world.CreateGameObject("Player");
    Gun* gun = nullptr;
    world.Build([&] {
        gun = world.Instantiate(t.root, {}, Quaternion::identity())->GetComponent<Gun>();
        EXPECT_FALSE(gun->awakeSawCopyMuzzle);  // not awake yet
        gun->target = player;                   // the scene sets its references first
    });
    EXPECT_TRUE(gun->awakeSawCopyMuzzle);
    EXPECT_TRUE(gun->awakeSawOutsideTarget);
}

TEST(Instantiate, ComponentOverloadReturnsTheCopysComponent) {
    World world;
    GunTemplate t = MakeGun(world, nullptr);
    // Copies the object that holds the component, here the barrel on its own and not the whole
    // gun.
    Health* copyBarrel = world.Instantiate(t.barrelHealth, {}, Quaternion::identity());
    ASSERT_NE(copyBarrel, nullptr);
    EXPECT_NE(copyBarrel, t.barrelHealth);
    EXPECT_FALSE(copyBarrel->gameObject()->isTemplate());
    EXPECT_EQ(copyBarrel->gameObject()->name, "Barrel(Clone)");
    Gun* copyGun = world.Instantiate(t.gun, {}, Quaternion::identity());
    EXPECT_EQ(copyGun->gameObject()->GetComponent<Gun>(), copyGun);
    EXPECT_EQ(copyGun->ownHealth.get(), copyGun->GetComponent<Health>());
}

TEST(Instantiate, CopyingASceneObjectRedirectsTheSameWay) {
    World world;
    GameObject* player = world.CreateGameObject("Player");
    GameObject* original = world.CreateGameObject("Turret");
    GameObject* head = world.CreateGameObject("Head", original->transform());
    auto* gun = original->AddComponent<Gun>();
    gun->muzzle = head;
    gun->target = player;
    // One frame first, so the source is an object already awake and running rather than a fresh
    // one.
    world.Step();
    GameObject* copy = world.Instantiate(original, {}, Quaternion::identity());
    Gun* copyGun = copy->GetComponent<Gun>();
    EXPECT_EQ(copyGun->muzzle.get(), copy->transform()->Find("Head")->gameObject());
    EXPECT_EQ(copyGun->target.get(), player);
    EXPECT_EQ(gun->muzzle.get(), head);
}

TEST(Instantiate, ParentOverloadKeepsTheTemplatesLocalPose) {
    World world;
    GameObject* prefab = world.CreateTemplate("Bullet");
    prefab->transform()->SetLocalPosition({0, 0, 2});
    GameObject* hand = world.CreateGameObject("Hand");
    hand->transform()->SetPosition({10, 0, 0});
    hand->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    GameObject* copy = world.Instantiate(prefab, hand->transform());
    EXPECT_EQ(copy->transform()->parent(), hand->transform());
    EXPECT_EQ(copy->transform()->localPosition(), Vector3(0, 0, 2));
    // The hand's quarter turn about y carries local +z to world +x, so (0, 0, 2) lands at 10 + 2 =
    // 12 on x.
    EXPECT_EQ(copy->transform()->position(), Vector3(12, 0, 0));
}

TEST(Instantiate, InactiveTemplateChildStaysInactiveAndAsleepInTheCopy) {
    World world;
    GameObject* prefab = world.CreateTemplate("Pickup");
    GameObject* glow = world.CreateGameObject("Glow", prefab->transform());
    // Set on the child alone: its own flag is copied, so it stays off though the copy's root is
    // active.
    glow->SetActive(false);
    glow->AddComponent<Gun>();
    GameObject* copy = world.Instantiate(prefab, {}, Quaternion::identity());
    GameObject* copyGlow = copy->transform()->Find("Glow")->gameObject();
    EXPECT_FALSE(copyGlow->activeSelf());
    EXPECT_FALSE(copyGlow->GetComponent<Gun>()->isActiveAndEnabled());
    // Activation is what enables the behaviour, with no frame needed in between.
    copyGlow->SetActive(true);
    EXPECT_TRUE(copyGlow->GetComponent<Gun>()->isActiveAndEnabled());
}

TEST(Instantiate, RefsToADestroyedCopyTurnFalseWhileTheTemplateRemains) {
    World world;
    GunTemplate t = MakeGun(world, nullptr);
    // Held as handles because plain pointers would dangle once the copy is destroyed.
    Ref<GameObject> copy = world.Instantiate(t.root, {}, Quaternion::identity());
    Ref<Gun> gun = copy->GetComponent<Gun>();
    world.Destroy(copy.get(), 1.0f);
    world.Advance(1.1f);
    EXPECT_FALSE(copy);
    EXPECT_FALSE(gun);
    EXPECT_EQ(world.FindTemplate("Gun"), t.root);
    // The template's references point at its own objects, so destroying a copy must leave them
    // intact.
    EXPECT_EQ(t.gun->muzzle.get(), t.muzzle);
}

}  // namespace
