#include "garage/ArabayaBin.h"

#include "garage/GarageUi.h"
#include "platform/physics/Collider.h"

void ArabayaBin::OnTriggerStay(Collider& other) {
    if (other.CompareTag("Oyuncu")) GarageUi::Show(ArabaBinButton, true);
}

void ArabayaBin::OnTriggerExit(Collider& other) {
    if (other.CompareTag("Oyuncu")) GarageUi::Show(ArabaBinButton, false);
}
