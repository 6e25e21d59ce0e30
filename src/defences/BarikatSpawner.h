#pragma once
// Barricade placement from the player's object: four types, each with its preview, template
// and stock ("OWNED_WOODEN", "OWNED_ARMORED", "OWNED_BOMBED", "OWNED_ELECTRIC"), placed
// upright at the preview's yaw and listed in the save file as "Barikat_" + type name.
//
//   spawner->barikatlar.push_back({BarikatSpawner::wooden, woodenTemplate, woodenPreview, 0});
//   placeButton->onClick.AddListener(spawner, &BarikatSpawner::SpawnBarikat);
#include "defences/PlacementController.h"

#include <string>

class BarikatSpawner : public PlacementController {
public:
    // Same values, in the same order, as Barikat::BarikatType.
    enum BarikatTipi : int32_t { wooden = 0, armored = 1, bombed = 2, electric = 3 };

    std::string woodenSprite = "icon_barricade_wooden";  // icons of the types, shown on barikatTipiImage
    std::string armoredSprite = "icon_barricade_armored";
    std::string bombedSprite = "icon_barricade_bombed";
    std::string electricSprite = "icon_barricade_electric";

    BarikatSpawner() : PlacementController(Table()) {}

protected:
    std::string SpriteOf(int32_t tip) const override;

private:
    static const Kinds& Table();
};
