/*
 * Supplies the turret data that the inherited placement code works from: a table handed to the
 * base constructor, and an icon lookup by type number. List positions, enum values and switch
 * cases must agree, so a new type goes at the same index in each.
 */
#include "defences/TurretSpawner.h"

#include "economy/EncryptedPlayerPrefs.h"

const PlacementController::Kinds& TurretSpawner::Table() {
    // Built once on the first call; being static, it outlives the constructor call that receives
    // the reference.
    static const Kinds kinds{
        .names = {"Pistol", "Smg", "Shotgun", "Rifle", "LMG", "Sniper"},
        .stockKeys = {EncryptedPlayerPrefs::TURRET_PISTOL_KEY, EncryptedPlayerPrefs::TURRET_SMG_KEY,
                      EncryptedPlayerPrefs::TURRET_SHOTGUN_KEY, EncryptedPlayerPrefs::TURRET_RIFLE_KEY,
                      EncryptedPlayerPrefs::TURRET_LMG_KEY, EncryptedPlayerPrefs::TURRET_SNIPER_KEY},
        .saveKeyPrefix = "Turret_",
        .placedLogPrefix = "SAVE TURRET: ",
        .loadedLog = "Turret sayıları şifreli kayıttan yüklendi.",
        .missingPartsWarning = "Turret önizlemesinde renderer ya da BoxCollider yok: renk ve çakışma testi çalışmaz.",
        .cannotPlaceWarning = "Turret önizlemesi ya da prefab atanmamış, ya da bu tipten turret kalmadı.",
        .blockedWarning = "Bu pozisyonda zaten bir turret/barikat var, spawn iptal.",
        .rotatedLog = "Tüm turret preview'leri 90 derece döndürüldü.",
        .previewPitch = kPitch,
        .upperCaseTypeText = true,
        .logsPreviewChanges = false,
    };
    return kinds;
}

std::string TurretSpawner::SpriteOf(int32_t tip) const {
    // A number outside 0 to 5 matches no case and yields an empty string.
    switch (tip) {
        case 0: return pistolSprite;
        case 1: return smgSprite;
        case 2: return shotgunSprite;
        case 3: return rifleSprite;
        case 4: return lmgSprite;
        case 5: return sniperSprite;
    }
    return {};
}
