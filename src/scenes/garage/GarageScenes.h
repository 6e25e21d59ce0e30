#pragma once
// The two scenes of the car-garage game, built in code: "Garage" (the car on show, the
// customisation shop, the level lists, the reward ladder and the prompts) and "OyunYedek"
// (the chosen level as a small course to drive).
//
//   GarageScenes::Register(world);
//   world.LoadScene("Garage");
class World;

class GarageScenes {
public:
    // Registers both scenes; returns the build index of "Garage".
    static int Register(World& world);
    static void BuildGarage(World& world);
    static void BuildPlay(World& world);
};
