// The driving scene's doors, boot lid and bonnet swing on their hinges while their clips play,
// and the window's draw list carries the turned panels (a child's rotation reaches the frame).
#include "app/front/SceneReader.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/Screen.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "scenes/garage/GarageScenes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

GameObject* Named(const World& world, std::string_view name) {
    for (GameObject* o : world.objects())
        if (o->name == name) return o;
    return nullptr;
}

// The draw-list instance standing where `panel` stands, and how far its forward axis has
// turned from the car's (a hinge about the vertical or the side axis turns it by its angle).
float TurnInTheDrawList(World& world, const GameObject& panel, const Quaternion& car) {
    SceneFrame frame;
    SceneReader::Read(world, frame);
    const Vector3 at = panel.transform()->position();
    for (const MeshInstance& m : frame.opaque[static_cast<size_t>(PrimitiveType::Cube)]) {
        if (Vector3::Distance({m.model[12], m.model[13], m.model[14]}, at) > 1e-3f) continue;
        const Vector3 z = Vector3{m.model[8], m.model[9], m.model[10]}.normalized();
        const Vector3 carZ = car * Vector3::forward();
        return std::acos(std::clamp(Vector3::Dot(z, carZ), -1.0f, 1.0f)) * 180.0f / 3.14159265f;
    }
    ADD_FAILURE() << panel.name << " is not in the draw list";
    return -1;
}

class CarPartsTest : public ::testing::TestWithParam<std::array<const char*, 4>> {
protected:
    CarPartsTest() {
        Screen::SetResolution(540, 960);
        PlayerPrefs::SetStore(&store);
        GarageScenes::Register(world);
        world.LoadScene(std::string("OyunYedek"));
        world.Step();
    }
    ~CarPartsTest() override { PlayerPrefs::SetStore(nullptr); }
    void Press(const char* name) {
        GameObject* b = Named(world, name);
        ASSERT_TRUE(b && b->activeInHierarchy()) << name;
        ASSERT_TRUE(b->GetComponent<Button>()->Click()) << name;
    }
    MemoryPreferenceStore store;
    World world;
};

TEST_P(CarPartsTest, APartSwingsOpenOverItsClipHoldsAndSwingsShut) {
    const auto [open, close, hingeName, panelName] = GetParam();
    GameObject* hinge = Named(world, hingeName);
    GameObject* panel = Named(world, panelName);
    ASSERT_TRUE(hinge && panel);
    auto turned = [&] { return Quaternion::Angle(hinge->transform()->localRotation(), Quaternion::identity()); };
    EXPECT_NEAR(turned(), 0, 0.5f);
    // Where the panel stands on the car (the car itself settles on its springs meanwhile).
    const Transform* body = Named(world, "Car")->transform();
    auto onCar = [&] { return Quaternion::Inverse(body->rotation()) * (panel->transform()->position() - body->position()); };
    const Vector3 shut = onCar();

    Press(open);
    world.Advance(0.5f);
    EXPECT_GT(turned(), 15) << "on its way";
    EXPECT_LT(turned(), 50);
    world.Advance(1.0f);
    const float wide = turned();
    EXPECT_GT(wide, 50) << "open";
    EXPECT_GT(Vector3::Distance(onCar(), shut), 0.2f) << "the panel moved round its edge";
    EXPECT_NEAR(TurnInTheDrawList(world, *panel, body->rotation()), wide, 2) << "the frame draws the turned panel";
    world.Advance(2.0f);
    EXPECT_NEAR(turned(), wide, 0.5f) << "and stays open";

    Press(close);
    world.Advance(1.5f);
    EXPECT_NEAR(turned(), 0, 0.5f) << "shut again";
    EXPECT_LT(Vector3::Distance(onCar(), shut), 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Garage, CarPartsTest,
                         ::testing::Values(std::array<const char*, 4>{"DOORSAc", "DOORSKapat", "DoorHingeL", "Door"},
                                           std::array<const char*, 4>{"BOOTAc", "BOOTKapat", "BootHinge", "BootLid"},
                                           std::array<const char*, 4>{"BONNETAc", "BONNETKapat", "BonnetHinge", "BonnetLid"}));

}  // namespace
