#pragma once
// The advertising SDK's entry point, one per world: it owns the simulated network (see
// AdNetwork) and lives beside the scene, so it survives scene loads.
//
//   MobileAds::Initialize(world, [](const InitializationStatus&) { /* load the first ads */ });
//   MobileAds::Of(world).network().showingAd();   // what a front end draws over the game
//
// The network starts with Settings::Current().adNetwork; tests and tools change
// network().settings before they ask for anything.
#include <functional>
#include <memory>

#include "platform/ads/AdNetwork.h"
#include "platform/ads/InitializationStatus.h"
#include "platform/core/WorldSystem.h"

class World;

class MobileAds : public WorldSystem {
public:
    explicit MobileAds(World& world);
    ~MobileAds() override;

    static MobileAds& Of(World& world);
    // Starts the SDK; onComplete runs on the main thread in a later frame once it is ready
    // (never, if the network is set never to initialise).
    static void Initialize(World& world, std::function<void(const InitializationStatus&)> onComplete);

    AdNetwork& network() { return *network_; }
    const AdNetwork& network() const { return *network_; }
    // For the advertisements, which hold the network weakly and outlive it harmlessly.
    std::shared_ptr<AdNetwork> sharedNetwork() const { return network_; }

private:
    std::shared_ptr<AdNetwork> network_;
};
