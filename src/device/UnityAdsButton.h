/*
 * Offers button handlers by name through a method table; the handlers either change two flags or
 * do nothing. VideoPlaying is static and so shared by all buttons, while chartReward belongs to
 * one button. VideoPlay sets the shared flag, ChartboostReward copies it into the button's own,
 * and ChartboostClose clears both.
 */
#pragma once
// Button targets of the older video networks. They only track whether a video plays; no reward
// is ever granted through this class.
#include "platform/Object.h"

namespace Morva {

class UnityAdsButton : public Platform::Behaviour {
public:
    static inline bool VideoPlaying = false;
    bool chartReward = false;

    // Depends on the order of calls: after VideoPlay(true) it sets chartReward, but after
    // VideoPlay(false) it clears it, even if it was true before.
    void ChartboostReward() { chartReward = VideoPlaying; }
    void GetChartboostReward() { chartReward = false; }
    void ChartboostClose() {
        // Goes through the static flag, so closing from one button ends the playing state for
        // every other button too.
        VideoPlay(false);
        chartReward = false;
    }
    void VideoPlay(bool play) { VideoPlaying = play; }
    // These do nothing, yet they are listed in the table below, so a lookup by their names still
    // finds a method.
    void GetItem() {}
    void ChartBoostShow() {}
    void UnityAdsPlay() {}
    void AdcolonyShow() {}
    void OnVideoFinished(bool) {}

    const Platform::MethodTable* Methods() const override {
        using Platform::Method;
        // Built on the first call and then shared by all instances; being static, it outlives the
        // button that returned its address.
        static const Platform::MethodTable t{
            {"ChartboostReward", Method(&UnityAdsButton::ChartboostReward)},
            {"GetChartboostReward", Method(&UnityAdsButton::GetChartboostReward)},
            {"ChartboostClose", Method(&UnityAdsButton::ChartboostClose)},
            {"VideoPlay", Method(&UnityAdsButton::VideoPlay)},
            {"GetItem", Method(&UnityAdsButton::GetItem)},
            {"ChartBoostShow", Method(&UnityAdsButton::ChartBoostShow)},
            {"UnityAdsPlay", Method(&UnityAdsButton::UnityAdsPlay)},
            {"AdcolonyShow", Method(&UnityAdsButton::AdcolonyShow)},
            {"OnVideoFinished", Method(&UnityAdsButton::OnVideoFinished)},
        };
        return &t;
    }
    std::unique_ptr<Platform::Behaviour> CloneBehaviour() const override { return std::make_unique<UnityAdsButton>(*this); }
};

} // namespace Morva
