/*
 * Runs placement for a list of types that share one active index, with names, keys, messages and
 * pitch coming from the kinds table. TakeActivePreview caches the active entry's preview,
 * renderers and collider; Update moves, turns and colours that preview, and SpawnBarikat judges
 * the spot by the colour last painted. Whatever changes aktifIndex must therefore call
 * TakeActivePreview before the next Update or placement. Yaws live in yaws_, one per entry, and
 * are applied to the previews from there. Stock changes are written to the preferences first and
 * committed separately.
 */
#include "defences/PlacementController.h"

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
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/PlayerHealth.h"

#include <cctype>
#include <cstdio>

// Null for an empty list or an index past its end. The pointer goes into barikatlar, so it must
// not be kept while entries are added or removed.
PlacementController::BarikatBilgisi* PlacementController::AktifBarikat() {
    return aktifIndex < barikatlar.size() ? &barikatlar[aktifIndex] : nullptr;
}

// If two entries share a tip, the first in the list wins.
PlacementController::BarikatBilgisi* PlacementController::EntryOf(int32_t tip) {
    for (BarikatBilgisi& entry : barikatlar)
        if (entry.tip == tip) return &entry;
    return nullptr;
}

std::string_view PlacementController::TypeName(int32_t tip) const {
    if (tip < 0 || static_cast<size_t>(tip) >= kinds_->names.size()) return {};
    return kinds_->names[static_cast<size_t>(tip)];
}

bool PlacementController::PlayerDead() const { return health_ && health_->isDead; }

void PlacementController::Start() {
    health_ = GetComponent<PlayerHealth>();
    LoadStocks();
    Debug::Log(kinds_->loadedLog);
    // Previews start hidden. Calling YawOf here records each one's yaw from the scene before
    // Update or RotateBarikat overwrites its rotation.
    for (size_t i = 0; i < barikatlar.size(); ++i) {
        if (barikatlar[i].mevcutPrefab) barikatlar[i].mevcutPrefab->SetActive(false);
        YawOf(i);
    }
    TakeActivePreview();
    if (mevcutBarikat && (barikatRenderers.empty() || !mevcutCollider)) Debug::LogWarning(kinds_->missingPartsWarning);
    ShowActiveType();
    BarikatUIGuncelle();
}

void PlacementController::Update() {
    if (PlayerDead() || !mevcutBarikat || !mevcutCollider) return;
    PlacementPreview::StandBefore(*mevcutBarikat->transform(), *transform(), barikatOffset);
    // The preview is moved and turned before the overlap test, so the colour describes the pose in
    // which the object would be placed.
    ApplyPreviewRotation(aktifIndex);
    const bool blocked = PlacementPreview::Blocked(*mevcutBarikat, *mevcutCollider, blockingLayers);
    PlacementPreview::Paint(barikatRenderers, blocked ? Palette::Bad(kirmiziRenk) : Palette::Good(yesilRenk));
}

void PlacementController::SpawnBarikat() {
    if (PlayerDead()) return;
    BarikatBilgisi* entry = AktifBarikat();
    if (!mevcutBarikat || !entry || !entry->prefab || entry->barikatCount <= 0) {
        Debug::LogWarning(kinds_->cannotPlaceWarning);
        return;
    }
    // Both shades count as blocked, because Update paints Palette::Bad(kirmiziRenk) rather than
    // the plain colour.
    if (PlacementPreview::ShowsColour(barikatRenderers, kirmiziRenk) || PlacementPreview::ShowsColour(barikatRenderers, Palette::Bad(kirmiziRenk))) {
        Debug::LogWarning(kinds_->blockedWarning);
        return;
    }
    const Vector3 position = mevcutBarikat->transform()->position();
    // The yaw comes from yaws_, not from the transform: with a pitch applied, angles read back
    // from a rotation need not equal those put in.
    const float yaw = PlacementPreview::WrapYaw(YawOf(aktifIndex));
    GameObject* placed = world().Instantiate(entry->prefab.get(), position, mevcutBarikat->transform()->rotation());

    const std::string typeKey = std::string(kinds_->saveKeyPrefix) + std::string(TypeName(entry->tip));
    // The stock is taken first and kept by the keeper's save in the one commit with the
    // placement, so a kill at any point leaves the stock and the placed list agreeing.
    entry->barikatCount -= 1;
    // SaveStocks would not do here: it would commit the lowered stock on its own, before the
    // placement is listed.
    WriteStocks();
    std::string id;
    if (SaveManager::instance) {
        id = SaveManager::instance->RegisterPlacedObject(typeKey, position, yaw);
    } else {
        Debug::LogError("No save file keeper in the scene: the placed " + typeKey + " will not come back after a restart.");
        // Without a keeper nothing else in this method commits the stock written above.
        EncryptedPlayerPrefs::Save();
    }
    // The id ties the object to its save entry, so that the entry can be removed when the object
    // is destroyed. It stays empty without a keeper.
    if (PlacedObjectId* holder = placed->GetComponent<PlacedObjectId>()) holder->uniqueID = id;
    BarikatUIGuncelle();
    if (placedSes) placedSes->Play();
    Debug::Log(std::string(kinds_->placedLogPrefix) + typeKey + " pos=" + PositionText(position) + " id=" + id);
}

void PlacementController::RotateBarikat() {
    if (PlayerDead()) return;
    // All previews turn together, hidden ones included, so switching type keeps the quarter turns
    // already made. Entries without a preview are skipped.
    for (size_t i = 0; i < barikatlar.size(); ++i) {
        if (!barikatlar[i].mevcutPrefab) continue;
        YawOf(i) = PlacementPreview::WrapYaw(YawOf(i) + 90.0f);
        ApplyPreviewRotation(i);
    }
    Debug::Log(kinds_->rotatedLog);
}

void PlacementController::SiradakiBarikat() {
    if (barikatlar.empty()) return;
    // The old preview has to be hidden before TakeActivePreview replaces mevcutBarikat, or it
    // would stay visible beside the new one.
    if (mevcutBarikat) mevcutBarikat->SetActive(false);
    // Wraps to the first type: with four entries, index 3 gives (3 + 1) % 4 = 0. The check for an
    // empty list also prevents a modulo by zero.
    aktifIndex = (aktifIndex + 1) % barikatlar.size();
    TakeActivePreview();
    if (mevcutBarikat) mevcutBarikat->SetActive(true);
    ShowActiveType();
    BarikatUIGuncelle();
    if (kinds_->logsPreviewChanges) Debug::Log("Yeni barikat tipi: " + std::string(TypeName(AktifBarikat()->tip)));
}

void PlacementController::AktifBarikatiAc() {
    if (!mevcutBarikat) return;
    mevcutBarikat->SetActive(true);
    if (kinds_->logsPreviewChanges) Debug::Log("Aktif barikat açıldı: " + std::string(TypeName(AktifBarikat()->tip)));
}

void PlacementController::AktifBarikatiKapat() {
    if (!mevcutBarikat) return;
    mevcutBarikat->SetActive(false);
    if (kinds_->logsPreviewChanges)
        Debug::Log("Aktif barikat kapatıldı: " + std::string(TypeName(AktifBarikat()->tip)));
}

// With stocks 3, 0, 2, 0 and the second type active, this shows a total of 5 and an active count
// of 0. The stock controls follow the total, so an empty active type does not hide them.
void PlacementController::BarikatUIGuncelle() {
    int64_t total = 0;
    for (const BarikatBilgisi& entry : barikatlar) total += entry.barikatCount;
    const BarikatBilgisi* active = AktifBarikat();
    ShowCounts(static_cast<int32_t>(total), active ? active->barikatCount : 0);
    ShowStockControls(total > 0);
}

void PlacementController::BarikatSayiGuncelle() {
    if (PlayerDead()) return;
    if (barikatCount != 0)
        OpenPlacementPanel(barikatCount);
    else
        ClosePlacementPanel();
}

// An entry whose tip has no key is skipped and keeps the count it already has; a key with no
// stored value gives 0.
void PlacementController::LoadStocks() {
    for (BarikatBilgisi& entry : barikatlar)
        if (const std::string_view key = StockKey(entry.tip); !key.empty())
            entry.barikatCount = EncryptedPlayerPrefs::GetInt(key, 0);
}

void PlacementController::SaveStocks() {
    WriteStocks();
    EncryptedPlayerPrefs::Save();
}

void PlacementController::WriteStocks() {
    for (const BarikatBilgisi& entry : barikatlar)
        if (const std::string_view key = StockKey(entry.tip); !key.empty())
            EncryptedPlayerPrefs::SetInt(key, entry.barikatCount);
}

// Returns an empty view for a tip outside the table, which LoadStocks and WriteStocks take as
// nothing to load or store. With four keys, tip 3 is the last accepted.
std::string_view PlacementController::StockKey(int32_t tip) const {
    if (tip < 0 || static_cast<size_t>(tip) >= kinds_->stockKeys.size()) return {};
    return kinds_->stockKeys[static_cast<size_t>(tip)];
}

void PlacementController::TakeActivePreview() {
    BarikatBilgisi* entry = AktifBarikat();
    mevcutBarikat = entry ? entry->mevcutPrefab : Ref<GameObject>();
    // Cleared before the early return, so an entry without a preview does not inherit the previous
    // type's renderers and collider.
    barikatRenderers.clear();
    mevcutCollider = Ref<BoxCollider>();
    if (!mevcutBarikat) return;
    barikatRenderers = PlacementPreview::RenderersOf(*mevcutBarikat);
    mevcutCollider = mevcutBarikat->GetComponent<BoxCollider>();
}

void PlacementController::ShowActiveType() {
    const BarikatBilgisi* entry = AktifBarikat();
    if (!entry) return;
    if (barikatTipiImage) barikatTipiImage->sprite = SpriteOf(entry->tip);
    if (!barikatTipiText) return;
    std::string text(TypeName(entry->tip));
    if (kinds_->upperCaseTypeText)
        for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    barikatTipiText->text = text;
}

// Fills yaws_ in list order up to the requested entry, taking each missing yaw from its preview,
// or 0 without one. The entry must be a valid index into barikatlar. A later call may grow the
// vector and invalidate the returned reference.
float& PlacementController::YawOf(size_t entry) {
    while (yaws_.size() <= entry) {
        const GameObject* preview = barikatlar[yaws_.size()].mevcutPrefab.get();
        yaws_.push_back(preview ? PlacementPreview::WrapYaw(preview->transform()->eulerAngles().y) : 0.0f);
    }
    return yaws_[entry];
}

// Pitch comes from the table and roll is 0, so any other tilt the preview had in the scene is
// replaced.
void PlacementController::ApplyPreviewRotation(size_t entry) {
    GameObject* preview = barikatlar[entry].mevcutPrefab.get();
    if (preview) preview->transform()->SetRotation(Quaternion::Euler(kinds_->previewPitch, YawOf(entry), 0));
}

std::string PlacementController::PositionText(const Vector3& p) const {
    char text[96];
    // Two decimals per axis: 1, 0.5 and -2.25 give "(1.00, 0.50, -2.25)". Text too long for the
    // buffer is cut, still terminated.
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", static_cast<double>(p.x), static_cast<double>(p.y),
                  static_cast<double>(p.z));
    return text;
}
