// The garage's room and car and the driving courses' road as the window's draw list holds them.
#include "app/front/SceneReader.h"
#include "app/front/art/CarArt.h"
#include "app/front/art/SkyArt.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "platform/store/PlayerPrefs.h"
#include "scenes/garage/GarageScenes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

GameObject* Named(const World& world, std::string_view name) {
    for (GameObject* o : world.objects())
        if (o->name == name && o->activeInHierarchy()) return o;
    return nullptr;
}

Vector3 At(const MeshInstance& m) { return {m.model[12], m.model[13], m.model[14]}; }

size_t Near(const std::vector<MeshInstance>& list, const Vector3& at, float within) {
    return static_cast<size_t>(
        std::count_if(list.begin(), list.end(), [&](const MeshInstance& m) { return Vector3::Distance(At(m), at) < within; }));
}

float Luminance(const Color& c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

class GarageArtTest : public ::testing::Test {
protected:
    GarageArtTest() {
        Screen::SetResolution(540, 960);
        PlayerPrefs::SetStore(&store);
        GarageScenes::Register(world);
    }
    ~GarageArtTest() override { PlayerPrefs::SetStore(nullptr); }
    SceneFrame Frame(const char* scene) {
        world.LoadScene(std::string(scene));
        world.Step();
        SceneFrame frame;
        SceneReader::Read(world, frame);
        return frame;
    }
    MemoryPreferenceStore store;
    World world;
};

constexpr size_t kCube = static_cast<size_t>(PrimitiveType::Cube);
constexpr size_t kCylinder = static_cast<size_t>(PrimitiveType::Cylinder);

TEST_F(GarageArtTest, TheGarageIsALitRoomWithTheCarOnItsLift) {
    const SceneFrame frame = Frame("Garage");
    const Vector3 car = Named(world, "Car")->transform()->position();
    // A floor of slabs under the car, walls, tools and the lift round it: far more than the
    // car's own boxes.
    size_t slabs = 0;
    for (const MeshInstance& m : frame.opaque[kCube])
        if (At(m).y < car.y && Vector3::Distance(At(m), car) < 12.0f) ++slabs;
    EXPECT_GE(slabs, 30u);
    EXPECT_GT(Near(frame.opaque[kCube], car, 8.0f), 80u);
    // Lit from the lamps overhead, with their glows; where nothing stands is the pale upper
    // wall, not a void.
    EXPECT_LT(frame.sunDirection.y, -0.9f);
    EXPECT_GT(Luminance(frame.sky), 0.5f);
    EXPECT_GT(frame.sky.r, frame.sky.b);
    EXPECT_GE(frame.particles.size(), 2u);
    // The floor plane is the room's floor now, not drawn as a plane of its own.
    EXPECT_TRUE(frame.opaque[static_cast<size_t>(PrimitiveType::Plane)].empty());
}

TEST_F(GarageArtTest, TheWindowsAreTintedGlassPanesAndTheWheelsHaveRims) {
    const SceneFrame frame = Frame("Garage");
    const GameObject* cabin = Named(world, "Cabin");
    ASSERT_TRUE(cabin);
    const Color glass = CarArt::Glass(cabin->GetComponent<Renderer>()->color());
    const auto& panes = frame.translucent[kCube];
    const size_t tinted = static_cast<size_t>(std::count_if(panes.begin(), panes.end(), [&](const MeshInstance& m) {
        return Vector3::Distance(At(m), cabin->transform()->position()) < 1.0f && std::abs(m.color.a - glass.a) < 1e-4f;
    }));
    EXPECT_EQ(tinted, 4u) << "windscreen, rear window and two side windows";
    // The cabin's box itself is not drawn: only its panes, pillars and what shows inside.
    EXPECT_EQ(Near(frame.translucent[kCube], cabin->transform()->position(), 1e-3f), 0u);
    const GameObject* tyre = Named(world, "Tyre");
    ASSERT_TRUE(tyre);
    EXPECT_GE(Near(frame.opaque[kCylinder], tyre->transform()->position(), 0.2f), 4u) << "tyre, tread, rims, hub";
}

TEST(CarArt, EveryWindowTintReadsAsItsOwnVisibleGlass) {
    // The garage's fourteen tints, RGBA.
    const std::array<Color, 14> tints = {
        Color(0, 0, 0, 0.2f),    Color(0, 0, 0, 0.4f),     Color(0, 0, 0, 0.65f),   Color(0, 0, 0, 0.9f),
        Color(1, 1, 0, 0.2f),    Color(1, 0, 0, 0.2f),     Color(0, 0.9f, 1, 0.2f), Color(0, 1, 0.2f, 0.2f),
        Color(0, 1, 0.2f, 0.7f), Color(1, 1, 1, 0.2f),     Color(1, 1, 1, 0.7f),    Color(0.95f, 0.6f, 0, 0.2f),
        Color(0, 0.25f, 0.95f, 0.2f), Color(0, 0.25f, 0.95f, 0.7f)};
    for (size_t i = 0; i < tints.size(); ++i) {
        const Color g = CarArt::Glass(tints[i]);
        EXPECT_GE(g.a, 0.45f) << i << ": even a faint tint is seen as glass";
        EXPECT_LE(g.a, 0.96f) << i << ": and the seats still show through";
        for (size_t j = 0; j < i; ++j) {
            const Color h = CarArt::Glass(tints[j]);
            EXPECT_GT(std::abs(g.r - h.r) + std::abs(g.g - h.g) + std::abs(g.b - h.b) + std::abs(g.a - h.a), 0.05f)
                << "tints " << i << " and " << j << " look alike";
        }
    }
    EXPECT_LT(Luminance(CarArt::Glass(tints[3])), Luminance(CarArt::Glass(tints[0]))) << "darker tint, darker glass";
}

TEST_F(GarageArtTest, TheCoursesHaveARoadThroughGrassUnderTheYardsDaySky) {
    world.LoadScene(std::string("OyunYedek"));
    world.Step();
    for (GameObject* o : world.objects())
        if (o->name == "CheckpointLevel1Game") o->SetActive(true);  // the course a level picks
    SceneFrame frame;
    SceneReader::Read(world, frame);
    bool road = false, grass = false;
    for (const MeshInstance& m : frame.ground) {
        road = road || m.shineRange == static_cast<float>(GroundKind::Road);
        grass = grass || m.shineRange == static_cast<float>(GroundKind::Grass);
    }
    EXPECT_TRUE(road);
    EXPECT_TRUE(grass);
    const Color horizon = SkyArt::Horizon(1);  // the yard's sky by day
    EXPECT_NEAR(frame.sky.r, horizon.r, 1e-4f);
    EXPECT_NEAR(frame.sky.b, horizon.b, 1e-4f);
    // A cone is a striped stack of rings, not its box.
    const GameObject* cone = Named(world, "Cone");
    ASSERT_TRUE(cone);
    const Vector3 at = cone->transform()->position();
    EXPECT_EQ(Near(frame.opaque[kCube], at, 1e-3f), 0u);
    EXPECT_GE(Near(frame.opaque[kCylinder], at, 0.6f), 4u);
}

}  // namespace
