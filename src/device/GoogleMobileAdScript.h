/*
 * Looks both ids up through the configuration on each call and keeps neither here.
 */
#pragma once
// The older banner script: two unit ids ("ads.admobMediationId", "ads.admobInterstitialId") and no
// behaviour.
#include <string>

#include "platform/Config.h"
#include "platform/Object.h"

class GoogleMobileAdScript : public Platform::Behaviour {
public:
    static inline GoogleMobileAdScript* instance = nullptr;
    static std::string AdMobMediationID() { return Platform::Config::GetString("ads.admobMediationId"); }
    static std::string AdMobInterstitialID() { return Platform::Config::GetString("ads.admobInterstitialId"); }
    int bannerViewCount = 0;
    // The copy takes bannerViewCount along, while the static instance pointer belongs to the class
    // and is left as it was.
    std::unique_ptr<Platform::Behaviour> CloneBehaviour() const override { return std::make_unique<GoogleMobileAdScript>(*this); }
};
