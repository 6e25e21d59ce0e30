#pragma once
// The banner along the bottom edge of the screen. It is created and loaded at the manager's
// first frame, shows itself as soon as it has loaded, and stays until DestroyBanner. One
// manager lives for the whole run (the first created keeps the class-wide instance and
// survives scene loads; a later one removes itself).
#include <memory>
#include <string>

#include "platform/ads/BannerView.h"
#include "platform/core/Behaviour.h"
#include "platform/store/Settings.h"
#include "platform/context/ClassWide.h"

class BannerManager : public Behaviour {
public:
    struct InstanceTag;
    static constexpr ClassWide<Ref<BannerManager>, InstanceTag> Instance{};  // the one live manager; none until the first is created

    std::shared_ptr<BannerView> bannerView;                   // the banner once created, or none
    std::string bannerID = Settings::Current().bannerUnitId;  // banner ad unit id; from the settings (default: the SDK's test banner unit)

    void Awake() override;
    void Start() override;

    // Each does nothing while there is no banner.
    void ShowBanner();
    void HideBanner();
    void DestroyBanner();

protected:
    // Creates, subscribes and loads the banner; nothing while one exists.
    void CreateAndShowBanner();
};
