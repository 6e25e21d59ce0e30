// The art the window makes in code: the ground's image, the dressed obstacles, the town round
// the yard, the jointed figures, the pickups, the hits and the culling that keeps them cheap.
#include "app/front/FrustumCull.h"
#include "app/front/SceneReader.h"
#include "app/front/art/DamageNumbers.h"
#include "app/front/art/FigureArt.h"
#include "app/front/art/GroundArt.h"
#include "app/front/art/HitArt.h"
#include "app/front/art/ObstacleArt.h"
#include "app/front/art/PickupArt.h"
#include "app/front/art/SkyArt.h"
#include "app/front/art/TownArt.h"
#include "app/front/CameraMatrices.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "scenes/LevelBuilder.h"
#include "scenes/ZombieTemplates.h"
#include "zombies/Zombie1Script.h"
#include "scenes/SceneFixture.h"

#include <algorithm>
#include <cmath>

namespace {

// Adds up the instances of each mesh kind, so a test can ask how much was drawn without caring
// which meshes were used. It serves the opaque and the translucent lists alike.
size_t Count(const std::array<std::vector<MeshInstance>, SceneFrame::kMeshKinds>& lists) {
    size_t n = 0;
    for (const auto& l : lists) n += l.size();
    return n;
}

// A model matrix is stored column by column, so elements 12 to 14 hold its translation. This is
// the place of the mesh's origin and says nothing about how far the mesh extends.
Vector3 Centre(const MeshInstance& m) { return {m.model[12], m.model[13], m.model[14]}; }

TEST(GroundArt, TheYardHasDirtGrassPatchesAndAGreyRoadButATrampledMiddle) {
    float rgb[3];
    GroundArt::TintAt(GroundArt::kRoadX, 40, rgb);
    EXPECT_GE(rgb[2], rgb[0]) << "the road is grey, not brown";
    int grassy = 0, middleGrass = 0;
    // Samples the tint on a grid with steps of 3 from -60 to 60, 41 points a side. The grid passes
    // through 0, so points such as (3, 6), 6.7 from the centre, test the worn middle.
    for (float x = -60; x <= 60; x += 3)
        for (float z = -60; z <= 60; z += 3) {
            // The road and one unit on either side are left out, so the counts speak of the yard's
            // soil alone.
            if (std::abs(x - GroundArt::kRoadX) < GroundArt::kRoadHalfWidth + 1) continue;
            GroundArt::TintAt(x, z, rgb);
            // Grass means green leads red by more than 0.1; a smaller lead still counts as dirt.
            const bool green = rgb[1] > rgb[0] + 0.1f;
            grassy += green;
            middleGrass += green && std::hypot(x, z) < 8;
        }
    EXPECT_GT(grassy, 40) << "patches of grass";
    EXPECT_EQ(middleGrass, 0) << "worn bare where the fighting is";
}

// Each image is built twice and compared byte for byte, which a builder with an unseeded random
// source would not pass. The tint takes four bytes a texel, the grain one.
TEST(GroundArt, TheImagesAreWholeAndTheSameEveryTime) {
    const std::vector<uint8_t> tint = GroundArt::BuildTint();
    ASSERT_EQ(tint.size(), static_cast<size_t>(GroundArt::kSize) * GroundArt::kSize * 4);
    EXPECT_EQ(tint, GroundArt::BuildTint());
    const std::vector<uint8_t> grain = GroundArt::BuildGrain();
    ASSERT_EQ(grain.size(), static_cast<size_t>(GroundArt::kSize) * GroundArt::kSize);
    EXPECT_EQ(grain, GroundArt::BuildGrain());
    // The grain varies (not flat), and each texel is the grain at its centre.
    const auto [lo, hi] = std::minmax_element(grain.begin(), grain.begin() + 4000);
    // The two bytes are promoted to int before the subtraction, so the difference cannot wrap.
    EXPECT_GT(*hi - *lo, 60);
    // The ground length covered by one texel. Column 517 is therefore sampled at 517.5 times this,
    // the middle of the texel; sampling at its edge could give another value. The cast to a byte
    // drops the fraction, so the expected value is rounded down, not to nearest.
    const float texel = GroundArt::kGrainMetres / GroundArt::kSize;
    for (const auto& [col, row] : {std::pair{0, 0}, std::pair{517, 93}, std::pair{1023, 1023}})
        EXPECT_EQ(grain[static_cast<size_t>(row) * GroundArt::kSize + static_cast<size_t>(col)],
                  static_cast<uint8_t>(GroundArt::GrainAt((col + 0.5f) * texel, (row + 0.5f) * texel) * 255.0f));
    // The tint is opaque: only its colour is read.
    for (size_t alpha = 3; alpha < tint.size(); alpha += 4 * 997) ASSERT_EQ(tint[alpha], 255);
}

// Sees takes a centre and a radius. The last of the four spheres has its centre 1.2 behind the
// camera, but its radius of 2 carries it to z 0.8 in front, so a test of centres alone would
// wrongly drop it.
TEST(FrustumCull, KeepsWhatTheCameraSeesAndDropsWhatIsBehindOrBeside) {
    SceneCamera cam;
    cam.present = true;
    cam.position = {0, 10, 0};
    cam.rotation = Quaternion::identity();  // looking along +z
    const CameraMatrices m = CameraMatrices::For(cam, 640, 480);
    const FrustumCull cull(m.viewProjection);
    EXPECT_TRUE(cull.Sees({0, 10, 20}, 0.5f));
    EXPECT_FALSE(cull.Sees({0, 10, -20}, 0.5f)) << "behind";
    EXPECT_FALSE(cull.Sees({200, 10, 20}, 0.5f)) << "far to the side";
    EXPECT_TRUE(cull.Sees({0, 10, -1.2f}, 2.0f)) << "a big thing reaching into view";
    std::vector<MeshInstance> in(2), out;
    in[0].model = SceneReader::Compose({0, 10, 20}, Quaternion::identity(), {1, 1, 1});
    in[1].model = SceneReader::Compose({0, 10, -20}, Quaternion::identity(), {1, 1, 1});
    // The two instances differ only in z, 20 ahead and 20 behind, so comparing the model matrix
    // afterwards shows which one was kept.
    cull.Keep(in, 0.87f, out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].model, in[0].model);
}

// The follow camera looks down ahead of the player, and the lamps nearest to where it looks
// often stand behind it: such a light lights no pixel, and the renderer leaves it out.
TEST(FrustumCull, KeepsTheLightsWhoseReachIsInView) {
    SceneCamera cam;
    cam.present = true;
    cam.position = {0, 31, -29};
    // The view direction drops 1 for each 0.6 it goes forward. From height 31 at z -29 its middle
    // line meets height 0 at about z -10.4, so the lights near the origin lie ahead and those at z
    // -50 and -67 lie behind.
    cam.rotation = Quaternion::LookRotation(Vector3{0, -1, 0.6f}.normalized(), Vector3::up());
    const FrustumCull cull(CameraMatrices::For(cam, 540, 960).viewProjection);
    const std::vector<PointLight> lights{
        {{10, 0, 0}, 16, Color(1, 1, 1, 1)},      // ahead, under the view
        {{10, -5, -67}, 16, Color(1, 0, 0, 1)},   // behind the camera: reaches to z -51
        {{27, 0, -5}, 16, Color(0, 1, 0, 1)},     // off to the side, but its reach comes into view
        {{0, 0, -50}, 0.01f, Color(0, 0, 1, 1)},  // behind, however small its reach is taken
    };
    // With radius 0 the side light is out of view, which proves that its reach of 16 is what keeps
    // it in the list below.
    EXPECT_FALSE(cull.Sees(lights[2].position, 0)) << "the side light itself stands out of view";
    std::vector<PointLight> seen;
    cull.Keep(lights, 0.1f, seen);
    ASSERT_EQ(seen.size(), 2u);
    // The survivors are expected in the order they were given: the white light ahead first, then
    // the green one at the side.
    EXPECT_EQ(seen[0].color.r, 1);
    EXPECT_EQ(seen[1].color.g, 1);
}

TEST(ObstacleArt, EachLevelMaterialIsDressedInsideItsBox) {
    for (const char* material : {"Crate", "Concrete", "Rust", "Brick"}) {
        SceneFrame f;
        const Vector3 centre{5, 576.8f, 3}, size{6, 1.6f, 2};
        ASSERT_TRUE(ObstacleArt::Dress(f, material, centre, Quaternion::Euler(0, 30, 0), size, Color(0.5f, 0.4f, 0.2f), 0.3f))
            << material;
        EXPECT_GE(Count(f.opaque), 5u) << material << " is more than a box";
        // Half the diagonal of the box's footprint plus a margin of 0.5: for 6 by 2 that is 3.16 +
        // 0.5 = 3.66. A circle is used because the box is turned by 30 degrees, so limits along x
        // and z would not fit it.
        const float reach = std::hypot(size.x, size.z) / 2 + 0.5f;
        for (const auto& list : f.opaque)
            for (const MeshInstance& m : list) {
                const Vector3 c = Centre(m);
                EXPECT_LT(std::hypot(c.x - centre.x, c.z - centre.z), reach) << material;
                // Centres may lie up to a full height from the middle, 1.6 here, while the box
                // itself ends at 0.8. This leaves room for parts resting on top.
                EXPECT_LT(std::abs(c.y - centre.y), size.y) << material;
            }
    }
    SceneFrame f;
    // A material with no dressing must return false and leave the frame untouched, not half
    // filled.
    EXPECT_FALSE(ObstacleArt::Dress(f, "PlayerSuit", {}, Quaternion::identity(), {1, 1, 1}, Color(1, 1, 1), 0));
    EXPECT_EQ(Count(f.opaque), 0u);
}

TEST(ObstacleArt, ALongerSandbagWallHasMoreBags) {
    SceneFrame shortWall, longWall;
    ObstacleArt::Dress(shortWall, "Concrete", {}, Quaternion::identity(), {2, 1.2f, 1}, Color(1, 1, 1), 0);
    ObstacleArt::Dress(longWall, "Concrete", {}, Quaternion::identity(), {6, 1.2f, 1}, Color(1, 1, 1), 0);
    // The wall is three times as long, but only more than double the pieces is asked for, so whole
    // bags need not divide the length evenly.
    EXPECT_GT(Count(longWall.opaque), 2 * Count(shortWall.opaque));
}

TEST(TownArt, EverythingOfTheTownStandsOutsideTheYard) {
    SceneFrame f;
    const float half = LevelBuilder::kHalfSize;
    TownArt::Add(f, half, LevelBuilder::kGroundHeight, 0);
    EXPECT_GT(Count(f.opaque), 200u) << "houses, trees, lamps, wrecks";
    for (const auto& list : f.opaque)
        for (const MeshInstance& m : list) {
            const Vector3 c = Centre(m);
            // The yard is a square, so the larger of |x| and |z| tells whether a point is outside
            // it. A point level with the yard in x passes as long as its z is far enough out.
            EXPECT_GT(std::max(std::abs(c.x), std::abs(c.z)), half + 1) << c.x << ", " << c.z;
        }
    EXPECT_TRUE(f.particles.empty()) << "the lamps are dark by day";
    SceneFrame night;
    TownArt::Add(night, half, LevelBuilder::kGroundHeight, 1);
    // At night each lamp adds exactly one particle, so the count must match the list from Lamps
    // for the same yard.
    EXPECT_EQ(night.particles.size(), TownArt::Lamps(half, LevelBuilder::kGroundHeight).size());
}

TEST(SkyArt, TheHorizonGoesFromBlueThroughAWarmDuskToNight) {
    // The argument is the brightness of the day, falling from 0.85 through 0.42 at dusk to 0.13 at
    // night.
    const Color day = SkyArt::Horizon(0.85f), dusk = SkyArt::Horizon(0.42f), night = SkyArt::Horizon(0.13f);
    EXPECT_GT(day.b, day.r);
    EXPECT_GT(dusk.r, dusk.b + 0.2f) << "a warm sunset";
    EXPECT_LT(night.r + night.g + night.b, 0.4f);
    EXPECT_GT(SkyArt::SunTint(0.42f).b + 0.2f, 0.0f);
    EXPECT_LT(SkyArt::SunTint(0.42f).b, SkyArt::SunTint(0.85f).b) << "the sun warms at dusk";
}

// The shared starting pose. Each test changes only the fields it is about; the rest keep the
// defaults of FigurePose.
FigurePose Standing() {
    FigurePose p;
    p.position = {0, 576, 0};
    p.rotation = Quaternion::identity();
    p.skin = Color(0.5f, 0.6f, 0.4f);
    p.cloth = Color(0.3f, 0.3f, 0.2f);
    return p;
}

// Compares the heights of mesh origins, not of their tops. A frame with no opaque mesh gives -1e9,
// so check that something was drawn before trusting a low result.
float Highest(const SceneFrame& f) {
    float top = -1e9f;
    for (const auto& list : f.opaque)
        for (const MeshInstance& m : list) top = std::max(top, m.model[13]);
    return top;
}

TEST(FigureArt, EveryZombieKindHasItsBuildAndBigKindsStandTaller) {
    // Each kind must get back a build bearing its own name, so a kind added to the templates
    // without a build is noticed here.
    for (const ZombieKind& k : ZombieTemplates::Kinds()) EXPECT_EQ(FigureArt::BuildOf(k.name).kind, k.name);
    SceneFrame walker, tyrant;
    FigurePose p = Standing();
    FigureArt::Add(walker, p, FigureArt::BuildOf("Walker"));
    // Set only after the walker has been added, since both figures share this pose. The tyrant's
    // extra height comes from this size together with its own build.
    p.size = 1.8f;
    FigureArt::Add(tyrant, p, FigureArt::BuildOf("Tyrant"));
    EXPECT_GE(Count(walker.opaque), 10u) << "head, torso, two arms and two legs of two parts";
    EXPECT_GT(Highest(tyrant), Highest(walker) + 0.5f);
    EXPECT_NE(FigureArt::BuildOf("Hulk").bulk, FigureArt::BuildOf("Runner").bulk);
    EXPECT_NE(FigureArt::BuildOf("Sprinter").gait, FigureArt::BuildOf("Shambler").gait);
}

TEST(FigureArt, WalkingMovesTheLegsAndStandingDoesNot) {
    // Draws a figure into a fresh frame and returns the matrix of its first limb, so two calls
    // differ only through the pose's movement and time.
    auto legs = [](bool moving, float time) {
        SceneFrame f;
        FigurePose p = Standing();
        p.moving = moving;
        p.speed = moving ? 2 : 0;
        p.time = time;
        FigureArt::Add(f, p, FigureArt::BuildOf("Walker"));
        return f.opaque[static_cast<size_t>(ArtMesh::Limb)][0].model;
    };
    EXPECT_EQ(legs(false, 0.1f), legs(false, 0.4f));
    EXPECT_NE(legs(true, 0.1f), legs(true, 0.4f));
}

TEST(FigureArt, ADeadBodyFallsThenFadesAsItSinks) {
    SceneFrame upright, fallen, fading, gone;
    FigurePose p = Standing();
    FigureArt::Add(upright, p, FigureArt::BuildOf("Walker"));
    p.dead = true;
    // The same pose is carried through the stages: at 0.25 the body lies down and is still opaque,
    // at 0.5 it has moved wholly to the translucent lists, and at 0.8 nothing is drawn.
    p.sunk = 0.25f;
    FigureArt::Add(fallen, p, FigureArt::BuildOf("Walker"));
    EXPECT_LT(Highest(fallen), Highest(upright) - 0.8f) << "lying down";
    EXPECT_EQ(Count(fallen.translucent), 0u);
    p.sunk = 0.5f;
    FigureArt::Add(fading, p, FigureArt::BuildOf("Walker"));
    EXPECT_EQ(Count(fading.opaque), 0u);
    // Must stop the test when it fails, because the next line reads the first limb.
    ASSERT_GT(Count(fading.translucent), 0u);
    EXPECT_LT(fading.translucent[static_cast<size_t>(ArtMesh::Limb)][0].color.a, 1.0f);
    p.sunk = 0.8f;
    FigureArt::Add(gone, p, FigureArt::BuildOf("Walker"));
    EXPECT_EQ(Count(gone.opaque) + Count(gone.translucent), 0u);
}

TEST(HitArt, ABlastRingRunsOutAndTheShakeDiesAway) {
    // Returns the x scale of the blast's ring, or 0 when no ring is drawn, and hands the shake
    // back through the reference. The distance to the viewer is fixed at 5, so the results depend
    // on age alone.
    auto ring = [](float age, float& shake) {
        SceneFrame f;
        shake = HitArt::Effect(f, {0, 576, 0}, 2.5f, Color(1, 0.5f, 0.1f), age, 5);
        const auto& rings = f.translucent[static_cast<size_t>(ArtMesh::Ring)];
        return rings.empty() ? 0.0f : rings[0].model[0];
    };
    float early = 0, late = 0, after = 0;
    const float small = ring(0.05f, early), big = ring(0.4f, late);
    EXPECT_GT(big, small) << "the ring widens";
    EXPECT_GT(early, late);
    EXPECT_EQ(ring(HitArt::kRingSeconds + 0.1f, after), 0.0f) << "and is gone";
    EXPECT_EQ(after, 0.0f);
    float far = 0;
    ring(0.05f, far);
    SceneFrame f;
    // Same blast and age as the early one, but at distance 60 instead of 5.
    EXPECT_LT(HitArt::Effect(f, {0, 576, 0}, 2.5f, Color(1, 1, 1), 0.05f, 60), early) << "a far blast shakes less";
    EXPECT_EQ(HitArt::Effect(f, {0, 576, 0}, 0.3f, Color(1, 1, 1), 0.05f, 1), 0.0f) << "a muzzle flash shakes nothing";
}

TEST(DamageNumbers, AHitShowsWhatItTookThenTheNumberRisesAndGoes) {
    // Only the address matters: it is the identity under which the health last seen is remembered
    // between calls.
    int zombie = 0;
    const Vector3 head{1, 578, 2};
    DamageNumbers::See(&zombie, 100, head, 50.0f);  // first seen: no hit yet
    SceneFrame f;
    DamageNumbers::Add(f, 50.0f);
    EXPECT_TRUE(f.texts.empty());
    // The number shown is the drop since the last sighting: 100 - 73 = 27. The first sighting
    // above only sets the starting health.
    DamageNumbers::See(&zombie, 73, head, 50.1f);
    SceneFrame hit, later, gone;
    DamageNumbers::Add(hit, 50.1f);
    ASSERT_EQ(hit.texts.size(), 1u);
    EXPECT_EQ(hit.texts[0].text, "27");
    DamageNumbers::Add(later, 50.5f);
    ASSERT_EQ(later.texts.size(), 1u);
    EXPECT_GT(later.texts[0].position.y, hit.texts[0].position.y);
    EXPECT_LT(later.texts[0].color.a, hit.texts[0].color.a);
    // Counted from the hit at 50.1, not from the first sighting at 50.0.
    DamageNumbers::Add(gone, 50.1f + DamageNumbers::kSeconds + 0.1f);
    EXPECT_TRUE(gone.texts.empty());
}

// The number over a hit zombie in the game scene, and none once the setting turns them off.
TEST_F(SceneTest, AHitZombieShowsItsDamageUnlessTheSettingIsOff) {
    for (bool on : {true, false}) {
        Settings s = Settings::Current();
        s.damageNumbers = on;
        Settings::SetCurrent(s);
        World& w = Load();
        w.Step();
        ZombieSpawner* spawner = w.FindObjectOfType<ZombieSpawner>();
        GameObject* z = w.Instantiate(spawner->zombiePrefabs[0].get(), {0, 576, 20}, Quaternion::identity());
        w.Step();
        SceneFrame f;
        // This first read lets the zombie be seen at full health. Without it the read after the
        // hit would be the first sighting, and no number would appear even with the setting on.
        SceneReader::Read(w, f);
        z->GetComponent<Zombie1Script>()->TakeDamage(7);
        w.Step();
        SceneReader::Read(w, f);
        // Searches for the text instead of counting, so other texts in the scene do not disturb
        // the result.
        const bool shown = std::any_of(f.texts.begin(), f.texts.end(), [](const WorldText& t) { return t.text == "7"; });
        EXPECT_EQ(shown, on);
    }
}

TEST_F(SceneTest, ZombiesAreDrawnAsJointedFiguresNotAsTheirSceneShapes) {
    World& w = Load();
    w.Step();
    ZombieSpawner* spawner = w.FindObjectOfType<ZombieSpawner>();
    // A frame taken before the zombie arrives gives the baseline, so figures and shapes already in
    // the scene cancel out of the comparison.
    SceneFrame before;
    SceneReader::Read(w, before);
    w.Instantiate(spawner->zombiePrefabs[0].get(), {0, 576, 20}, Quaternion::identity());
    w.Step();
    SceneFrame after;
    SceneReader::Read(w, after);
    // Primitive shapes and art meshes index the same array of lists, so both can be looked up in
    // one frame.
    const auto limbs = static_cast<size_t>(ArtMesh::Limb), capsules = static_cast<size_t>(PrimitiveType::Capsule);
    // Nine is one torso plus two arms and two legs of two parts each.
    EXPECT_GE(after.opaque[limbs].size(), before.opaque[limbs].size() + 9) << "torso, arms and legs";
    EXPECT_EQ(after.opaque[capsules].size(), before.opaque[capsules].size()) << "not its scene capsules";
}

TEST_F(SceneTest, TheMagnetReachIsAFaintRingNotADisc) {
    World& w = Load();
    w.Step();
    GameObject* ring = nullptr;
    for (GameObject* o : w.objects())
        if (o->name == "LootMagnetRing") ring = o;
    ASSERT_NE(ring, nullptr);
    // Switched on by hand so that the ring is drawn whatever state the scene left it in.
    ring->SetActive(true);
    SceneFrame f;
    SceneReader::Read(w, f);
    // The reach must not appear as a translucent cylinder; exactly one ring mesh stands in for it.
    EXPECT_TRUE(f.translucent[static_cast<size_t>(PrimitiveType::Cylinder)].empty());
    ASSERT_EQ(f.translucent[static_cast<size_t>(ArtMesh::Ring)].size(), 1u);
    EXPECT_LT(f.translucent[static_cast<size_t>(ArtMesh::Ring)][0].color.a, 0.6f);
}

TEST_F(SceneTest, TheYardHasItsGroundTownAndSky) {
    World& w = Load();
    w.Step();
    SceneFrame f;
    SceneReader::Read(w, f);
    ASSERT_FALSE(f.ground.empty());
    // For a ground instance shineRange carries the ground kind as a number, not a range, so the
    // yard is recognised by it.
    EXPECT_EQ(f.ground[0].shineRange, static_cast<float>(GroundKind::Yard));
    // Twice the number asked of the town alone, as this frame also holds the yard's own objects.
    EXPECT_GT(Count(f.opaque), 400u) << "the town beyond the wall";
    EXPECT_GT(f.sky.b, f.sky.r) << "a day's blue horizon";
}

}  // namespace
