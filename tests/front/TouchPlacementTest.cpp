// Placing a defence with a touch screen alone: the placement panel leaves the movement stick
// free, so a finger walks the ghost to its spot while the panel is open, and another taps PLACE.
#include "FrontFixture.h"

#include "common/SceneNames.h"

#include "economy/EncryptedPlayerPrefs.h"
#include "defences/BarikatSpawner.h"
#include "economy/SaveManager.h"
#include "platform/render/Camera.h"
#include "platform/input/Joystick.h"

#include <cmath>

namespace {

class TouchPlacementTest : public FrontTest {
protected:
    void SetUp() override {
        FrontTest::SetUp();
        // A returning player with one wooden barricade in stock.
        EncryptedPlayerPrefs::SetInt(EncryptedPlayerPrefs::WOODEN_KEY, 1);
        EncryptedPlayerPrefs::Save();
        router.reset();
        Load();
        world->Advance(0.2f);
        router = std::make_unique<InputRouter>(*world);
    }
    void Tap(const std::string& name, int finger) {
        const Vector2 at = WindowCentre(name);
        Send(InputEvent::Kind::PointerDown, at, finger);
        Send(InputEvent::Kind::PointerUp, at, finger);
        world->Step();
    }
    Transform* Player() { return world->FindWithTag("Oyuncu")->transform(); }
};

float Flat(const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

TEST_F(TouchPlacementTest, OpenTheBarricadesWalkEightMetresByTouchAndPlace) {
    Tap("BarricadesButton", 0);
    ASSERT_TRUE(Shown(SceneNames::PlacementPanel(SceneNames::BarricadeKind)));
    const Vector3 start = Player()->position();
    const Vector3 forward = Player()->forward();
    const Vector3 ghostAtStart = start + forward * 2;

    // A finger on the stick pushes it up, and holds it there until the player has walked 8 m.
    const Vector2 stick = WindowCentre(std::string(SceneNames::MovementJoystick));
    Send(InputEvent::Kind::PointerDown, stick, 1);
    Send(InputEvent::Kind::PointerMove, {stick.x, stick.y - 120}, 1);
    world->Step();
    ASSERT_GT(world->Find(std::string(SceneNames::MovementJoystick))->GetComponent<Joystick>()->Vertical(), 0.5f)
        << "the placement panel lets the stick be reached";
    for (int frame = 0; frame < 600 && Flat(Player()->position(), start) < 8; ++frame) world->Step();
    Send(InputEvent::Kind::PointerUp, {stick.x, stick.y - 120}, 1);
    world->Advance(0.3f);  // the player stops; the ghost stands in front of him

    Tap(SceneNames::PlacementControl(SceneNames::BarricadeKind, "PlaceButton"), 0);
    ASSERT_TRUE(SaveManager::instance);
    ASSERT_EQ(SaveManager::instance->data.placedObjects.size(), 1u) << "placed";
    const auto& placed = SaveManager::instance->data.placedObjects[0];
    const Vector3 at{placed.x, placed.y, placed.z};
    EXPECT_NEAR(Flat(at, ghostAtStart), 8, 0.6f) << "the barricade stands where the walk took the ghost";
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt(EncryptedPlayerPrefs::WOODEN_KEY, 0), 0);
}

// The ghost, where it stands on the window (pixels from the top left).
Vector2 GhostOnWindow(World& w) {
    BarikatSpawner* spawner = w.FindObjectOfType<BarikatSpawner>();
    const Vector3 p = Camera::main(w)->WorldToScreenPoint(spawner->mevcutBarikat->transform()->position());
    return {p.x, static_cast<float>(Screen::height()) - p.y};
}

TEST_F(TouchPlacementTest, AFingerDragsTheGhostAndThePlayerWalksAfterIt) {
    Tap("BarricadesButton", 0);
    const Vector3 start = Player()->position();
    const Vector2 ghost = GhostOnWindow(*world);
    const Vector2 to{ghost.x + 60, ghost.y - 90};  // up the screen and to the right
    Send(InputEvent::Kind::PointerDown, ghost, 2);
    Send(InputEvent::Kind::PointerMove, {ghost.x + 20, ghost.y - 30}, 2);
    Send(InputEvent::Kind::PointerMove, to, 2);
    world->Step();
    Joystick* stick = world->Find(std::string(SceneNames::MovementJoystick))->GetComponent<Joystick>();
    EXPECT_GT(stick->Vertical(), 0.3f) << "pushed up the field";
    EXPECT_GT(stick->Horizontal(), 0.1f) << "and to the right";
    world->Advance(2);
    // The camera follows the player, so the ghost keeps ahead of him on the screen and he walks
    // on while the finger holds it off: along the finger's way, up the screen and to the right.
    const Vector3 walked = Player()->position() - start;
    EXPECT_GT(std::hypot(walked.x, walked.z), 4) << "the player walked after the ghost";
    EXPECT_NEAR(std::atan2(walked.x, walked.z), std::atan2(60.0f, 90.0f), 0.3f) << "toward the finger";
    Send(InputEvent::Kind::PointerUp, to, 2);
    world->Step();
    EXPECT_FLOAT_EQ(stick->Vertical(), 0) << "let go, the stick rests";
    EXPECT_FLOAT_EQ(stick->Horizontal(), 0);
}

TEST_F(TouchPlacementTest, APressOnTheFieldAwayFromTheGhostMovesNothing) {
    Tap("BarricadesButton", 0);
    const Vector2 ghost = GhostOnWindow(*world);
    const Vector2 away{ghost.x, ghost.y - 0.4f * static_cast<float>(Screen::height())};
    Send(InputEvent::Kind::PointerDown, away, 2);
    Send(InputEvent::Kind::PointerMove, {away.x + 80, away.y}, 2);
    world->Step();
    EXPECT_FLOAT_EQ(world->Find(std::string(SceneNames::MovementJoystick))->GetComponent<Joystick>()->Horizontal(), 0);
    Send(InputEvent::Kind::PointerUp, {away.x + 80, away.y}, 2);
}

}  // namespace
