/*
 * Builds the world's ad network from its clock, its main-thread queue and the current settings,
 * and hands initialisation requests on to that network.
 */
#include "platform/ads/MobileAds.h"

#include "platform/core/World.h"
#include "platform/store/Settings.h"

MobileAds::MobileAds(World& world)
    : network_(std::make_shared<AdNetwork>(world.time(), world.mainThreadQueue(), Settings::Current().adNetwork)) {}

MobileAds::~MobileAds() = default;

MobileAds& MobileAds::Of(World& world) { return world.system<MobileAds>(); }

void MobileAds::Initialize(World& world, std::function<void(const InitializationStatus&)> onComplete) {
    Of(world).network().Initialize(std::move(onComplete));
}
