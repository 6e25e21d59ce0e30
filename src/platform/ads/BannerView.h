#pragma once
// A banner strip at the top or bottom edge of the screen. It stays hidden until Show; a
// front end draws it while it is loaded and visible (AdNetwork::banners()).
//
//   auto banner = BannerView::Create(world, unitId, size, AdPosition::Bottom);
//   banner->OnBannerAdLoaded += [weak = std::weak_ptr(banner)] { if (auto b = weak.lock()) b->Show(); };
//   banner->LoadAd(AdRequest());
#include <cstdint>
#include <memory>
#include <string>

#include "platform/ads/AdError.h"
#include "platform/ads/AdEvent.h"
#include "platform/ads/AdRequest.h"
#include "platform/ads/AdSize.h"

class AdNetwork;
class World;

enum class AdPosition { Top, Bottom };

class BannerView : public std::enable_shared_from_this<BannerView> {
public:
    AdEvent<> OnBannerAdLoaded;                   // a load filled; the banner has content
    AdEvent<const AdError&> OnBannerAdLoadFailed;  // a load came back empty

    static std::shared_ptr<BannerView> Create(World& world, std::string adUnitId, AdSize size, AdPosition position);
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    // Asks for content; one of the two events follows in a later frame. A new load replaces
    // one still outstanding.
    void LoadAd(const AdRequest& request);
    void Show();
    void Hide();
    // Releases the banner: it leaves the screen and raises no more events.
    void Destroy();

    const std::string& adUnitId() const { return adUnitId_; }
    AdSize size() const { return size_; }
    AdPosition position() const { return position_; }
    bool loaded() const { return loaded_; }
    bool loading() const { return pendingLoad_ != 0 && !destroyed_; }  // a load is out, unanswered
    bool visible() const { return visible_ && !destroyed_; }
    bool destroyed() const { return destroyed_; }

private:
    BannerView(std::weak_ptr<AdNetwork> network, std::string adUnitId, AdSize size, AdPosition position);
    void Answer(const AdError* error);

    std::weak_ptr<AdNetwork> network_;
    std::string adUnitId_;
    AdSize size_;
    AdPosition position_;
    uint64_t pendingLoad_ = 0;  // the network's report for the outstanding load; 0 for none
    bool loaded_ = false;
    bool visible_ = false;
    bool destroyed_ = false;
};
