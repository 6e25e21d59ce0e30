#pragma once
// Turret placement from the player's object: six types, each with its preview, template and
// stock ("OWNED_TURRET_PISTOL" ... "OWNED_TURRET_SNIPER"), listed in the save file as
// "Turret_" + type name. Turret models stand on their local z axis, so previews and placed
// turrets are pitched by 270 degrees; the yaw is kept by the controller, because it cannot be
// read back from such a rotation.
#include "defences/PlacementController.h"

#include <string>

class TurretSpawner : public PlacementController {
public:
    enum BarikatTipi : int32_t { Pistol = 0, Smg = 1, Shotgun = 2, Rifle = 3, LMG = 4, Sniper = 5 };

    static constexpr float kPitch = 270.0f;  // degrees every turret stands pitched by

    std::string pistolSprite = "icon_turret_pistol";  // icons of the types, shown on barikatTipiImage
    std::string smgSprite = "icon_turret_smg";
    std::string shotgunSprite = "icon_turret_shotgun";
    std::string rifleSprite = "icon_turret_rifle";
    std::string lmgSprite = "icon_turret_lmg";
    std::string sniperSprite = "icon_turret_sniper";

    TurretSpawner() : PlacementController(Table()) {}

protected:
    std::string SpriteOf(int32_t tip) const override;

private:
    static const Kinds& Table();
};
