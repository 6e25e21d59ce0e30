/*
 * Compares the active scene's name with the garage's, exactly and case-sensitively.
 */
#include "garage/GarageUi.h"

#include "platform/core/World.h"

bool GarageUi::InGarage(const World& world) { return world.activeScene().name == GarageScene; }
