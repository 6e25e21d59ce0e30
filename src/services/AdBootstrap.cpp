/*
 * Asks the rewarded ad manager to initialise, or logs an error and gives up when Instance is
 * empty.
 */
#include "services/AdBootstrap.h"

#include "platform/log/Debug.h"
#include "services/RewardedAdManager.h"

void AdBootstrap::Start() {
    if (!RewardedAdManager::Instance) {
        Debug::LogError("AdBootstrap found no RewardedAdManager; add one to the scene so rewarded ads can load.");
        return;
    }
    RewardedAdManager::Instance->Initialize();
}
