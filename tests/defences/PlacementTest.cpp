// Placing bought defences from the player's object: the preview's colour is the placement
// check, stocks are taken and persisted at once, and every placed defence is in the save file.
#include "PlacementScene.h"

#include "common/Palette.h"
#include "economy/EncryptedPlayerPrefs.h"
#include "support/PaletteScope.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

namespace {

// The preview colours of the default palette: red where placing is blocked, green where it is
// free.
const Color kRed(1, 0, 0, 1);
const Color kGreen(0, 1, 0, 1);

// Alpha is left out because the preview is half transparent while the palette colours are opaque.
// The comparison is exact, so the preview must carry the very values of the palette.
bool SameRgb(Color a, Color b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

// In degrees. Good for upright objects only; the turrets are pitched by 270 degrees and are
// compared as whole rotations instead.
float YawOf(const GameObject* o) { return o->transform()->eulerAngles().y; }

}  // namespace

// The whole round for one barricade: buy-free stock, enter placement, place, and find it
// standing where the preview stood, listed in the save file under its identifier.
TEST(PlacementHello, PlacesTheActiveBarricadeWhereItsPreviewStands) {
    PlacementScene scene;
    LogCapture log;
    scene.world.Step();
    // Set after the first Step, because that Step loads the stocks from the store.
    scene.barricades->barikatlar[0].barikatCount = 1;
    scene.barricades->AktifBarikatiAc();
    // The preview gets its colour during a frame, so a Step is needed between opening placement
    // and reading the colour.
    scene.world.Step();
    EXPECT_TRUE(SameRgb(scene.ColourOf(*scene.barricades), kGreen));
    EXPECT_FLOAT_EQ(scene.barricades->barikatRenderers.front()->color().a, 0.5f) << "the ghost keeps its alpha";

    scene.barricades->SpawnBarikat();
    std::vector<Barikat*> placed = scene.world.FindObjectsOfType<Barikat>();
    // Exactly one, which also shows that the previews themselves are not found as placed
    // barricades.
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(placed[0]->transform()->position(), scene.Ahead());
    // An empty identifier has to stop the test here, or it could match an equally empty one in the
    // save file below.
    ASSERT_FALSE(placed[0]->uniqueID.empty());
    const auto saved = scene.SavedOnDisk();
    ASSERT_TRUE(saved.has_value());
    ASSERT_EQ(saved->placedObjects.size(), 1u);
    EXPECT_EQ(saved->placedObjects[0].type, "Barikat_wooden");
    EXPECT_EQ(saved->placedObjects[0].id, placed[0]->uniqueID);
    EXPECT_TRUE(log.Contains("Aktif barikat açıldı: wooden"));
    char pos[64];
    // The player stands at the origin, so the barricade lands at x 0 and z 2. The height is taken
    // from the placed object, and the two decimals follow the format of the log line.
    std::snprintf(pos, sizeof pos, "(%.2f, %.2f, %.2f)", 0.0, static_cast<double>(placed[0]->transform()->position().y), 2.0);
    EXPECT_TRUE(log.Contains("SAVE BARIKAT: Barikat_wooden pos=" + std::string(pos) + " id=" + placed[0]->uniqueID));
}

// The refusal has to leave everything as it was: no object, no stock taken, no save file. Then the
// same preview, with the obstacle moved away, places at once.
TEST(Placement, ObstacleBlocksWithTheWarningAndMovingClearPlaces) {
    PlacementScene scene;
    LogCapture log;
    scene.world.Step();
    // Two in stock, so one is left after the placement and the refusal at the end can only come
    // from the occupied spot.
    scene.barricades->barikatlar[0].barikatCount = 2;
    scene.barricades->AktifBarikatiAc();
    GameObject* rock = scene.Box(scene.Ahead(), "Engel");
    scene.world.Step();
    EXPECT_TRUE(SameRgb(scene.ColourOf(*scene.barricades), kRed));
    scene.barricades->SpawnBarikat();
    EXPECT_TRUE(log.Contains("Bu pozisyonda zaten bir barikat var, yeni barikat spawnlanmadı."));
    EXPECT_TRUE(scene.world.FindObjectsOfType<Barikat>().empty());
    EXPECT_EQ(scene.barricades->barikatlar[0].barikatCount, 2);
    // Nothing has been placed in this scene so far, so a save file on disk could only come from
    // the refused attempt.
    EXPECT_FALSE(scene.SavedOnDisk().has_value()) << "nothing registered";

    rock->transform()->SetPosition({10, kGround, 10});
    scene.world.Step();
    EXPECT_TRUE(SameRgb(scene.ColourOf(*scene.barricades), kGreen));
    scene.barricades->SpawnBarikat();
    EXPECT_EQ(scene.world.FindObjectsOfType<Barikat>().size(), 1u);

    // The barricade just placed now stands where the preview is: a second one is refused.
    scene.world.Step();
    // Nobody moved: the barricade placed a moment ago is itself the obstacle now.
    EXPECT_TRUE(SameRgb(scene.ColourOf(*scene.barricades), kRed));
    scene.barricades->SpawnBarikat();
    EXPECT_EQ(scene.world.FindObjectsOfType<Barikat>().size(), 1u);
}

TEST(Placement, TheColourBlindPaletteShowsBlueWhereFreeAndOrangeWhereBlockedAndStillRefuses) {
    PlacementScene scene;  // installs the default settings
    // Declared after the scene, since the scene's default settings would otherwise replace the
    // palette.
    PaletteScope palette("colour-blind");
    LogCapture log;
    scene.world.Step();
    scene.barricades->barikatlar[0].barikatCount = 2;
    scene.barricades->AktifBarikatiAc();
    GameObject* rock = scene.Box(scene.Ahead(), "Engel");
    scene.world.Step();
    // Blocked is orange here and not red, so a placement check that looked for red would let this
    // one through. The refusal below shows that it does not depend on one fixed colour.
    EXPECT_TRUE(SameRgb(scene.ColourOf(*scene.barricades), Palette::kOrange));
    EXPECT_FLOAT_EQ(scene.barricades->barikatRenderers.front()->color().a, 0.5f) << "the ghost keeps its alpha";
    scene.barricades->SpawnBarikat();
    EXPECT_TRUE(log.Contains("Bu pozisyonda zaten bir barikat var, yeni barikat spawnlanmadı."));
    EXPECT_TRUE(scene.world.FindObjectsOfType<Barikat>().empty());
    rock->transform()->SetPosition({10, kGround, 10});
    scene.world.Step();
    EXPECT_TRUE(SameRgb(scene.ColourOf(*scene.barricades), Palette::kBlue));
    scene.barricades->SpawnBarikat();
    EXPECT_EQ(scene.world.FindObjectsOfType<Barikat>().size(), 1u);
}

// There is no Step between the change of palette and the tap, so the preview is still painted red
// while the new palette's blocked colour is orange. A check that compared the painted colour with
// the current palette would take the spot for free.
TEST(Placement, ABlockedPreviewPaintedBeforeThePaletteChangedStillRefuses) {
    PlacementScene scene;
    scene.world.Step();
    scene.barricades->barikatlar[0].barikatCount = 2;
    scene.barricades->AktifBarikatiAc();
    scene.Box(scene.Ahead(), "Engel");
    scene.world.Step();
    ASSERT_TRUE(SameRgb(scene.ColourOf(*scene.barricades), kRed));
    PaletteScope palette("colour-blind");  // switched on the settings screen between the frame and the tap
    scene.barricades->SpawnBarikat();
    EXPECT_TRUE(scene.world.FindObjectsOfType<Barikat>().empty());
}

// One box stays in one place and only its tag changes, so the tag alone decides the colour. No
// stock is needed because nothing is placed.
TEST(Placement, OwnColliderAndOtherTagsNeverBlockButEveryDefenceTagDoes) {
    PlacementScene scene;
    scene.world.Step();
    scene.turrets->AktifBarikatiAc();
    // The ground, the player's capsule and the preview's own box all touch it.
    GameObject* other = scene.Box(scene.Ahead(), "Zombie");
    scene.world.Step();
    EXPECT_TRUE(SameRgb(scene.ColourOf(*scene.turrets), kGreen));
    // Starts from the green of the "Zombie" tag; each of these four must turn the same box into an
    // obstacle after one frame.
    for (const char* tag : {"Mine", "Turret", "Barikat", "Engel"}) {
        other->tag = tag;
        scene.world.Step();
        EXPECT_TRUE(SameRgb(scene.ColourOf(*scene.turrets), kRed)) << tag;
    }
}

// Each call moves on by one type, in the order wooden, armored, bombed, electric, and from the
// last back to the first. Text, icon and visible preview have to change together.
TEST(Placement, CyclingWrapsAndNamesTheType) {
    PlacementScene scene;
    LogCapture log;
    scene.world.Step();
    EXPECT_EQ(scene.barricadeUi.typeText->text, "wooden");
    EXPECT_EQ(scene.barricadeUi.typeImage->sprite, "icon_barricade_wooden");
    EXPECT_EQ(scene.turretUi.typeText->text, "PISTOL");
    // The turrets' placement panel has not been opened here, yet the preview of the new type is
    // shown and the old one hidden.
    scene.turrets->SiradakiBarikat();
    EXPECT_EQ(scene.turretUi.typeText->text, "SMG");
    EXPECT_TRUE(scene.turrets->barikatlar[1].mevcutPrefab->activeSelf()) << "shown whatever panel is open";
    EXPECT_FALSE(scene.turrets->barikatlar[0].mevcutPrefab->activeSelf());

    // Three steps lead from index 0 to index 3, the last type; the fourth call wraps to 0.
    for (int i = 0; i < 3; ++i) scene.barricades->SiradakiBarikat();
    EXPECT_EQ(scene.barricadeUi.typeText->text, "electric");
    scene.barricades->SiradakiBarikat();
    EXPECT_EQ(scene.barricadeUi.typeText->text, "wooden");
    // The current preview must be the same object as the one in the list, since placing starts
    // from it.
    EXPECT_EQ(scene.barricades->mevcutBarikat.get(), scene.barricades->barikatlar[0].mevcutPrefab.get());
    EXPECT_TRUE(log.Contains("Yeni barikat tipi: electric"));
    EXPECT_TRUE(log.Contains("Yeni barikat tipi: wooden"));
}

// The turret previews stand pitched by 270 degrees, where the yaw cannot be read back from the
// rotation: the controller keeps it, and the placed turret gets it.
TEST(Placement, FourRotationsBringEveryPreviewBackAndTurretsKeepTheirYaw) {
    PlacementScene scene;
    LogCapture log;
    // Starts this one at 30 degrees so that a turn has to add to the present yaw and not set a
    // fixed one: 120, 210, 300 and back to 30.
    scene.barricades->barikatlar[2].mevcutPrefab->transform()->SetRotation(Quaternion::Euler(0, 30, 0));
    scene.world.Step();
    scene.turrets->AktifBarikatiAc();
    scene.barricades->AktifBarikatiAc();
    for (int turn = 1; turn <= 4; ++turn) {
        scene.barricades->RotateBarikat();
        scene.turrets->RotateBarikat();
        scene.world.Step();
        // After the fourth turn the angle is 360, which reads back as 0.
        const float expected = turn == 4 ? 0.0f : 90.0f * static_cast<float>(turn);
        EXPECT_NEAR(YawOf(scene.barricades->barikatlar[0].mevcutPrefab.get()), expected, 1e-3f) << turn;
        EXPECT_NEAR(YawOf(scene.barricades->barikatlar[2].mevcutPrefab.get()),
                    std::fmod(30.0f + 90.0f * static_cast<float>(turn), 360.0f), 1e-3f)
            << "a hidden preview turns as well";
        // Compared by the angle between two rotations, because at this pitch the yaw cannot be
        // taken from the Euler angles.
        const Quaternion turret = scene.turrets->barikatlar[0].mevcutPrefab->transform()->rotation();
        EXPECT_LT(Quaternion::Angle(turret, Quaternion::Euler(270, expected, 0)), 0.01f) << turn;
    }
    EXPECT_EQ(log.Count("Tüm barikatlar 90 derece döndürüldü."), 4);
    EXPECT_EQ(log.Count("Tüm turret preview'leri 90 derece döndürüldü."), 4);

    // A fifth turn: the full circle ended at 0, so the yaw is 90 again. A turret placed at 0 would
    // not show whether the yaw was lost.
    scene.turrets->RotateBarikat();  // 90
    scene.turrets->barikatlar[0].barikatCount = 1;
    scene.world.Step();
    scene.turrets->SpawnBarikat();
    const auto saved = scene.SavedOnDisk();
    ASSERT_TRUE(saved && saved->placedObjects.size() == 1u);
    EXPECT_EQ(saved->placedObjects[0].type, "Turret_Pistol");
    // The file must hold the yaw itself, so that a restart can set the turret up the same way as
    // the one standing here.
    EXPECT_FLOAT_EQ(saved->placedObjects[0].rotY, 90.0f);
    std::vector<AutoTurret*> placed = scene.world.FindObjectsOfType<AutoTurret>();
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_LT(Quaternion::Angle(placed[0]->transform()->rotation(), Quaternion::Euler(270, 90, 0)), 0.01f);
    EXPECT_EQ(placed[0]->uniqueID, saved->placedObjects[0].id);
}

// One wooden and one bombed barricade are placed in turn. The button and its badge depend on the
// total over all types, while the number of the active type goes to 0 earlier.
TEST(Placement, LastStockGreysTheButtonOnlyWhenEveryTypeIsEmpty) {
    PlacementScene scene;
    LogCapture log;
    // Stored before the first Step so that they are loaded by it, which gives a total of 2 and 1
    // for the active wooden type.
    EncryptedPlayerPrefs::SetInt(EncryptedPlayerPrefs::WOODEN_KEY, 1);
    EncryptedPlayerPrefs::SetInt(EncryptedPlayerPrefs::BOMBED_KEY, 1);
    scene.world.Step();
    EXPECT_EQ(scene.barricadeUi.total->text, "2");
    EXPECT_EQ(scene.barricadeUi.active->text, "1");
    scene.barricades->AktifBarikatiAc();
    scene.world.Step();

    scene.barricades->SpawnBarikat();
    EXPECT_EQ(scene.barricades->barikatlar[0].barikatCount, 0);
    EXPECT_EQ(scene.barricadeUi.total->text, "1");
    EXPECT_EQ(scene.barricadeUi.active->text, "0");
    EXPECT_TRUE(scene.barricadeUi.open->interactable) << "a bombed barricade is still in stock";
    EXPECT_TRUE(scene.barricadeUi.badge->activeSelf());
    // Killed right after: the store already holds the new stocks.
    scene.store.Reopen();
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt(EncryptedPlayerPrefs::WOODEN_KEY, -1), 0);
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt(EncryptedPlayerPrefs::BOMBED_KEY, -1), 1);
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt(EncryptedPlayerPrefs::ARMORED_KEY, -1), 0);

    scene.world.Step();
    // The spot is taken by the first barricade as well, yet the message is the one about the empty
    // stock.
    scene.barricades->SpawnBarikat();
    EXPECT_TRUE(log.ContainsSubstring("bu tipten barikat kalmadı"));
    EXPECT_EQ(scene.world.FindObjectsOfType<Barikat>().size(), 1u);

    // Two steps from wooden, past the empty armored type: cycling does not skip a type without
    // stock.
    scene.barricades->SiradakiBarikat();
    scene.barricades->SiradakiBarikat();  // bombed
    // The preview goes with the player, so this brings it clear of the barricade already placed.
    scene.player->transform()->SetPosition({6, kGround, 0});
    scene.world.Step();
    scene.barricades->SpawnBarikat();
    EXPECT_FALSE(scene.barricadeUi.open->interactable);
    EXPECT_FALSE(scene.barricadeUi.badge->activeSelf());
    EXPECT_EQ(scene.barricadeUi.total->text, "0");
}

TEST(Placement, DeadPlayerNeitherPlacesNorTurns) {
    PlacementScene scene;
    scene.world.Step();
    scene.barricades->barikatlar[0].barikatCount = 1;
    scene.barricades->AktifBarikatiAc();
    scene.world.Step();
    // Set when stock, open placement and a free spot are all given, so death alone is what stops
    // the two calls.
    scene.playerHealth->isDead = true;
    scene.barricades->SpawnBarikat();
    scene.barricades->RotateBarikat();
    EXPECT_TRUE(scene.world.FindObjectsOfType<Barikat>().empty());
    EXPECT_NEAR(YawOf(scene.barricades->mevcutBarikat.get()), 0.0f, 1e-4f);
}

// Without a stock test a placement at 0 would hand out a mine and leave the stock at -1.
TEST(MinePlacement, RefusedWithoutStock) {
    PlacementScene scene;
    LogCapture log;
    scene.world.Step();
    // The stock is 0 and no obstacle was added, so the refusal can only come from the stock test.
    scene.mines->SpawnBarikat();
    EXPECT_TRUE(log.Contains("[MINE] No mines in stock; buy one first."));
    EXPECT_EQ(scene.mines->barikatCount, 0);
    EXPECT_TRUE(scene.world.FindObjectsOfType<Mine>().empty());
    EXPECT_FALSE(scene.SavedOnDisk().has_value());
    // A refused placement stores nothing, not even a 0.
    EXPECT_FALSE(PlayerPrefs::HasKey(EncryptedPlayerPrefs::MINE_KEY));
}

// The panel must stay open while a mine is left and close with the last one, so two are stored and
// placed at different spots.
TEST(MinePlacement, LastMineClosesThePanelAndBringsBackTheNextNight) {
    PlacementScene scene;
    LogCapture log;
    EncryptedPlayerPrefs::SetInt(EncryptedPlayerPrefs::MINE_KEY, 2);
    scene.world.Step();
    EXPECT_TRUE(log.Contains("Mine count loaded: 2"));
    EXPECT_TRUE(scene.mineUi.open->interactable);

    // Hidden first, so that its return after the last mine can be seen.
    scene.nextNight->SetActive(false);
    scene.mines->BarikatSayiGuncelle();  // the mines button opens placement
    EXPECT_TRUE(scene.mineUi.panel->activeSelf());
    EXPECT_FALSE(scene.mainPanel->activeSelf());
    scene.world.Step();
    EXPECT_TRUE(SameRgb(scene.mines->barikatRenderer->color(), kGreen));
    scene.mines->SpawnBarikat();
    EXPECT_TRUE(scene.mineUi.panel->activeSelf()) << "one left";

    // A move of 5 along x takes the preview from (0, 2) to (5, 2), clear of the first mine;
    // otherwise the second would be refused.
    scene.player->transform()->SetPosition({5, kGround, 0});  // the preview walks with the player
    scene.world.Step();
    scene.mines->SpawnBarikat();
    EXPECT_EQ(scene.world.FindObjectsOfType<Mine>().size(), 2u);
    EXPECT_FALSE(scene.mineUi.panel->activeSelf());
    EXPECT_FALSE(scene.mineUi.companion->activeSelf());
    EXPECT_TRUE(scene.mainPanel->activeSelf());
    EXPECT_TRUE(scene.nextNight->activeSelf());
    EXPECT_FALSE(scene.mineUi.open->interactable);
    scene.store.Reopen();
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt(EncryptedPlayerPrefs::MINE_KEY, -1), 0);
    const auto saved = scene.SavedOnDisk();
    // Tests that there is a file before looking into it, and stops the test if not, since the
    // second entry is read next.
    ASSERT_TRUE(saved && saved->placedObjects.size() == 2u);
    // Entries are kept in the order of placing, so index 1 is the mine placed after the move.
    EXPECT_EQ(saved->placedObjects[1].type, "Mine");
    EXPECT_FLOAT_EQ(saved->placedObjects[1].x, 5.0f);
    EXPECT_FLOAT_EQ(saved->placedObjects[1].z, 2.0f);
    EXPECT_TRUE(log.Contains("Mine spawnlandı → ID: " + saved->placedObjects[1].id));

    // The first mine blocks a third placement on the same spot.
    scene.mines->barikatCount = 1;
    scene.player->transform()->SetPosition({0, kGround, 0});
    scene.world.Step();
    // The panel has closed by now, but the preview still follows the player and is coloured anew
    // each frame.
    EXPECT_TRUE(SameRgb(scene.mines->barikatRenderer->color(), kRed));
    scene.mines->SpawnBarikat();
    EXPECT_TRUE(log.Contains("Bu pozisyonda çakışma var → Spawn iptal."));
}
