#include "platform/ads/FullScreenAd.h"

#include "platform/ads/AdNetwork.h"

FullScreenAd::FullScreenAd(std::weak_ptr<AdNetwork> network, AdFormat format, std::string adUnitId)
    : network_(std::move(network)), format_(format), adUnitId_(std::move(adUnitId)) {}

bool FullScreenAd::CanShowAd() const { return !shown_ && !destroyed_ && !network_.expired(); }

void FullScreenAd::Destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    if (std::shared_ptr<AdNetwork> network = network_.lock()) network->Withdraw(*this);
}

void FullScreenAd::Present(std::function<void(const Reward&)> onReward) {
    // Without its network (the world is gone) there is no screen to show on and no one to tell.
    if (std::shared_ptr<AdNetwork> network = network_.lock()) network->Present(shared_from_this(), std::move(onReward));
}
