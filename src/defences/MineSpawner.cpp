/*
 * Keeps the mine stock, colours the preview by whether its spot is blocked, and turns a placement
 * into one mine less, a save entry and an object in the scene. Start loads the stock and takes the
 * preview's renderer and collider, which Update uses to repaint the preview while the player
 * lives. SpawnBarikat reads that colour back instead of testing the spot itself, so it depends on
 * Update having run. Of the two BarikatSayiGuncelle methods, one switches panels and the other
 * only refreshes counts.
 */
#include "defences/MineSpawner.h"

#include "common/Palette.h"
#include "defences/PlacementPreview.h"
#include "economy/EncryptedPlayerPrefs.h"
#include "economy/PlacedObjectId.h"
#include "economy/SaveManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/log/Debug.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Renderer.h"
#include "player/PlayerHealth.h"

#include <string>
#include <vector>

// An object without a PlayerHealth counts as alive, so a missing component does not stop
// placement.
bool MineSpawner::PlayerDead() const { return health_ && health_->isDead; }

void MineSpawner::Start() {
    health_ = GetComponent<PlayerHealth>();
    // Loaded before the preview check, so the stock is shown even when no preview is assigned.
    LoadMineCount();
    if (!mevcutBarikat) return;
    barikatRenderer = mevcutBarikat->GetComponent<Renderer>();
    mevcutCollider = mevcutBarikat->GetComponent<BoxCollider>();
    if (!barikatRenderer) Debug::LogWarning("[MINE] The mine preview has no renderer: it is never coloured.");
    if (!mevcutCollider) Debug::LogWarning("[MINE] The mine preview has no BoxCollider: no overlap test is made.");
}

void MineSpawner::LoadMineCount() {
    barikatCount = EncryptedPlayerPrefs::GetInt(EncryptedPlayerPrefs::MINE_KEY, 0);
    // There is a single mine type, so the total and the active type's count are the same number.
    ShowCounts(barikatCount, barikatCount);
    ShowStockControls(barikatCount > 0);
    Debug::Log("Mine count loaded: " + std::to_string(barikatCount));
}

void MineSpawner::Update() {
    if (PlayerDead() || !mevcutBarikat || !mevcutCollider) return;
    const std::vector<Ref<Renderer>> renderers{barikatRenderer};
    const bool blocked = PlacementPreview::Blocked(*mevcutBarikat, *mevcutCollider, blockingLayers);
    if (barikatRenderer) PlacementPreview::Paint(renderers, blocked ? Palette::Bad(kirmiziRenk) : Palette::Good(yesilRenk));
}

void MineSpawner::SpawnBarikat() {
    if (PlayerDead()) return;
    if (!mevcutBarikat || !barikatPrefab) {
        Debug::LogWarning("[MINE] The mine preview or template is not assigned; no mine placed.");
        return;
    }
    // Without this test a placement at 0 would drive the stock negative and hand out mines for nothing.
    if (barikatCount <= 0) {
        Debug::LogWarning("[MINE] No mines in stock; buy one first.");
        return;
    }
    // Update paints a blocked preview with Palette::Bad(kirmiziRenk), so that shade has to be
    // recognised as well as the plain one.
    if (PlacementPreview::ShowsColour({barikatRenderer}, kirmiziRenk) || PlacementPreview::ShowsColour({barikatRenderer}, Palette::Bad(kirmiziRenk))) {
        Debug::LogWarning("Bu pozisyonda çakışma var → Spawn iptal.");
        return;
    }
    const Transform& preview = *mevcutBarikat->transform();
    // The stock is taken first and kept by the keeper's save in the one commit with the placement.
    barikatCount -= 1;
    EncryptedPlayerPrefs::SetInt(EncryptedPlayerPrefs::MINE_KEY, barikatCount);
    std::string id;
    if (SaveManager::instance) {
        // The save entry keeps only the wrapped yaw, while the object below copies the preview's
        // full rotation.
        id = SaveManager::instance->RegisterPlacedObject("Mine", preview.position(),
                                                         PlacementPreview::WrapYaw(preview.eulerAngles().y));
    } else {
        Debug::LogError("[MINE] No save file keeper in the scene: the mine will not come back after a restart.");
        // No keeper commits the reduced stock on this path, so it is saved at once.
        SaveMineCount();
    }
    GameObject* placed = world().Instantiate(barikatPrefab.get(), preview.position(), preview.rotation());
    if (PlacedObjectId* holder = placed->GetComponent<PlacedObjectId>()) holder->uniqueID = id;

    BarikatSayiGuncelle();
    if (placedSes) placedSes->Play();
    Debug::Log("Mine spawnlandı → ID: " + id);
}

void MineSpawner::BarikatSayiGuncelle() {
    if (PlayerDead()) return;
    // Placing the last mine takes the stock from 1 to 0 and closes the panel; going from 3 to 2
    // keeps it open.
    if (barikatCount != 0) {
        OpenPlacementPanel(barikatCount);
        return;
    }
    ClosePlacementPanel();
    if (nextNightButton) nextNightButton->SetActive(true);
}

void MineSpawner::BarikatSayiGuncelle2() {
    if (PlayerDead()) return;
    ShowCounts(barikatCount, barikatCount);
    ShowStockControls(barikatCount > 0);
}

void MineSpawner::SaveMineCount() {
    EncryptedPlayerPrefs::SetInt(EncryptedPlayerPrefs::MINE_KEY, barikatCount);
    EncryptedPlayerPrefs::Save();
}
