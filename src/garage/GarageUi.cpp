/*
 * Recognises the garage scene by its name, builds numbered field names and logs references left
 * unset.
 */
#include "garage/GarageUi.h"

#include "garage/MissingReferences.h"
#include "platform/core/World.h"
#include "platform/log/Debug.h"

bool GarageUi::InGarage(const World& world) { return world.activeScene().name == GarageScene; }

std::string GarageUi::Numbered(std::string_view field, int number) { return std::string(field) + std::to_string(number); }

void GarageUi::ReportMissing(const Component& owner, std::string_view field) {
    // The instance id and the field form the key together, so two components missing the same
    // field each get their warning.
    if (!owner.world().system<MissingReferences>().FirstReport(owner.instanceId(), field)) return;
    Debug::LogWarning(owner.name() + ": " + std::string(field) +
                      " is not set in this scene; what it would show or play is skipped.");
}
