/*
 * Groups the pole and its cloth under one turned parent, then hands the cloth's renderer and the
 * painted flag images to a CountryFlagManager. The same renderer is returned, so a caller can
 * reach the surface without searching the world for it.
 */
#include "scenes/FlagBuilder.h"

#include "platform/core/World.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/FlagArt.h"
#include "scenes/LevelBuilder.h"
#include "scenes/Primitives.h"
#include "services/CountryFlagManager.h"

Renderer* FlagBuilder::Build(World& world) {
    const float ground = LevelBuilder::kGroundHeight;
    GameObject* pole = world.CreateGameObject("FlagPole");
    pole->transform()->SetPosition({0, ground, kRadius});
    pole->transform()->SetRotation(Quaternion::Euler(0, 180, 0));  // the flag faces the middle
    // Centred at half its height, 3 m up, so that the pole stands on the parent's origin at ground
    // level.
    Primitives::Shape(world, pole->transform(), "Pole", PrimitiveType::Cylinder, {0, kPoleHeight / 2, 0},
                      {0.12f, kPoleHeight / 2, 0.12f}, Primitives::Paint("PoleMetal", Color(0.7f, 0.7f, 0.72f)));
    // 1.8 m x 1.2 m, the 3:2 of the flag images, hanging from the pole's top on the fly side.
    GameObject* flag = Primitives::Shape(world, pole->transform(), "Flag", PrimitiveType::Quad,
                                         {0.95f, kPoleHeight - 0.7f, 0}, {1.8f, 1.2f, 1},
                                         Primitives::Paint("FlagCloth", Color::white()));
    // The cloth starts 0.95 - 0.9 = 0.05 m from the pole's axis and ends at 5.3 + 0.6 = 5.9 m,
    // just below the 6 m top.
    Renderer* renderer = flag->GetComponent<MeshRenderer>();

    auto* manager = world.CreateGameObject("CountryFlagManager")->AddComponent<CountryFlagManager>();
    manager->targetRenderer = renderer;
    manager->flags = FlagArt::Flags();
    manager->defaultFlag = FlagArt::DefaultFlag();
    return renderer;
}
