/*
 * Counts collisions in PlayerPrefs, so the count carries on over scene loads, and shows the rating
 * panel when a collision takes it from 0 to 1.
 */
#include "garage/RateUs.h"

#include "common/SceneNames.h"
#include "garage/GarageKeys.h"
#include "garage/GarageUi.h"
#include "platform/core/GameObject.h"
#include "platform/log/Debug.h"
#include "platform/physics/Collision.h"
#include "platform/store/PlayerPrefs.h"

void RateUs::OnCollisionEnter(const Collision& collision) {
    int count = PlayerPrefs::GetInt(GarageKeys::Collisions, 0) + 1;
    PlayerPrefs::SetInt(GarageKeys::Collisions, count);
    // A collision that carries no object counts as one without the player.
    bool withPlayer = collision.gameObject && collision.gameObject->CompareTag(SceneNames::PlayerTag);
    if (count == 1 && !withPlayer) {
        GarageUi::Show(*this, "rate", rate, true);
        if (car)
            car->isKinematic = true;
        else
            Debug::LogWarning(name() + ": no car body is set; the car keeps moving under the rating panel.");
    }
    // The 25th collision stores 0, so the 26th reads 0 + 1 = 1 and can prompt again.
    if (count >= kPeriod) PlayerPrefs::SetInt(GarageKeys::Collisions, 0);
    PlayerPrefs::Save();
}
