#pragma once
// The video ad manager: one show at a time, waiting at most `timeLimit` seconds for the service to
// have a video ready. The first instance survives scene loads; later copies are switched off and
// marked as discarded.
#include <functional>
#include <string>

#include "platform/Object.h"
#include "platform/VideoAds.h"

namespace Morva {

class UnityAdsManager : public Platform::Behaviour {
public:
    using ShowResult = Platform::ShowResult;

    // The game id at the video ad service ("ads.videoGameId").
    std::string appId;
    // Seconds to wait for readiness before a show is given up; 0 or less waits without end.
    float timeLimit = 3;
    bool testMode = false;

    static inline Platform::Ref<UnityAdsManager> Instance;
    static inline std::function<void(ShowResult)> showResult;
    static inline std::function<void()> onShow;
    static inline float time = 0;

    void OnCreated() override;
    void OnFrame() override;
    void OnDestroyed() override;
    void Initialize();

    static bool IsReady();
    static float TimeLimit();
    static void Show(std::function<void(ShowResult)> result);
    static void ShowCancel();
    static void ResultCallback(ShowResult result);

    std::unique_ptr<Platform::Behaviour> CloneBehaviour() const override { return nullptr; }
};

} // namespace Morva
