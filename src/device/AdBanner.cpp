/*
 * Builds child objects carrying an AdController preset for one placement and leaves the loading to
 * that controller. The banner is also set to show itself, while the interstitial waits for
 * ShowResultInterstitial.
 */
#include "device/AdBanner.h"

#include "platform/Widgets.h"

namespace Morva::Android::Ad {

AdController* AddBanner(Platform::GameObject* parent, Platform::Vector3 center, int width, int height) {
    // The area is an empty picture: it only marks the banner's place on the screen.
    auto* area = Platform::AddWidget<Platform::Sprite>(parent, "Banner Area", width, height, 0, center);
    // Alpha 0 hides the picture, yet its widget still has a screen rectangle, which
    // AdController::AdSquare reads through target.
    area->color = {1, 1, 1, 0};
    auto* c = Platform::GameObject::Create("Banner", parent)->AddComponent<AdController>();
    c->adSetting = Morva::AdSetting::BannerMediation;
    c->adType = AdController::AdType::Banner;
    c->load = c->show = true;
    c->onClick = false;
    c->target = area->gameObject();
    return c;
}

AdController* AddResultInterstitial(Platform::GameObject* parent) {
    auto* c = Platform::GameObject::Create("ResultInterstitial", parent)->AddComponent<AdController>();
    c->adSetting = Morva::AdSetting::ReslutInterstitial;
    c->adType = AdController::AdType::Interstitial;
    c->load = c->showLaterLoad = true;
    c->onClick = false;
    return c;
}

void ShowResultInterstitial(AdController* c) {
    if (!c || !c->IsLoaded) return;
    // The empty Result means nobody is told how the show ended.
    c->Show(AdController::Result{});
}

} // namespace Morva::Android::Ad
