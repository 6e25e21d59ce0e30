#include "services/FirebaseInit.h"

#include <string>

#include "platform/analytics/FirebaseApp.h"
#include "platform/log/Debug.h"
#include "platform/store/Settings.h"

void FirebaseInit::Awake() {
    if (!Settings::Current().analyticsEnabled) {
        Debug::Log("Analytics off (services.analytics = false): the analytics SDK is not started.");
        return;
    }
    // The answer comes through the main-thread queue; it touches only the SDK, which lives
    // beside the scene, never this component, which may be gone by then.
    World& owner = world();
    FirebaseApp::CheckAndFixDependenciesAsync(owner, [&owner](DependencyStatus status) {
        if (status == DependencyStatus::Available) {
            FirebaseApp::Of(owner).SetAnalyticsCollectionEnabled(true);
            Debug::Log("🔥 Firebase Analytics Enabled");
        } else {
            Debug::LogError("Firebase Dependencies NOT available: " + std::string(ToString(status)));
        }
    });
}
