/*
 * Supplies the barricade data that the shared PlacementController runs on: a table of names, stock
 * keys, messages and switches, and an icon per type. The controller looks up names and stock keys
 * by type value, so both lists must keep the order of BarikatTipi.
 */
#include "defences/BarikatSpawner.h"

#include "economy/EncryptedPlayerPrefs.h"

const PlacementController::Kinds& BarikatSpawner::Table() {
    // Static, because the controller keeps only a pointer to the table; it is built while the base
    // is being constructed, before the sprite fields exist.
    static const Kinds kinds{
        .names = {"wooden", "armored", "bombed", "electric"},
        .stockKeys = {EncryptedPlayerPrefs::WOODEN_KEY, EncryptedPlayerPrefs::ARMORED_KEY,
                      EncryptedPlayerPrefs::BOMBED_KEY, EncryptedPlayerPrefs::ELECTRIC_KEY},
        .saveKeyPrefix = "Barikat_",
        .placedLogPrefix = "SAVE BARIKAT: ",
        .loadedLog = "Barikat sayıları şifreli kayıttan yüklendi.",
        .missingPartsWarning = "Barikat önizlemesinde renderer ya da BoxCollider yok: renk ve çakışma testi çalışmaz.",
        .cannotPlaceWarning = "Barikat önizlemesi ya da prefab atanmamış, ya da bu tipten barikat kalmadı.",
        .blockedWarning = "Bu pozisyonda zaten bir barikat var, yeni barikat spawnlanmadı.",
        .rotatedLog = "Tüm barikatlar 90 derece döndürüldü.",
        .previewPitch = 0,
        .upperCaseTypeText = false,
        .logsPreviewChanges = true,
    };
    return kinds;
}

std::string BarikatSpawner::SpriteOf(int32_t tip) const {
    switch (tip) {
        case 0: return woodenSprite;
        case 1: return armoredSprite;
        case 2: return bombedSprite;
        case 3: return electricSprite;
    }
    return {};
}
