/*
 * Shows the button on each stay event of a collider with the player tag and hides it when such a
 * collider leaves.
 */
#include "garage/ArabayaBin.h"

#include "common/SceneNames.h"
#include "garage/GarageUi.h"
#include "platform/physics/Collider.h"

void ArabayaBin::OnTriggerStay(Collider& other) {
    if (other.CompareTag(SceneNames::PlayerTag)) GarageUi::Show(*this, "ArabaBinButton", ArabaBinButton, true);
}

void ArabayaBin::OnTriggerExit(Collider& other) {
    if (other.CompareTag(SceneNames::PlayerTag)) GarageUi::Show(*this, "ArabaBinButton", ArabaBinButton, false);
}
