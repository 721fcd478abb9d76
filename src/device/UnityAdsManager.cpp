/*
 * Runs video shows through the ad service, one at a time. Show keeps the caller's result function
 * in showResult and the waiting show in onShow, and starts it at once if the service is ready;
 * otherwise OnFrame checks again each frame until it is ready or the time limit passes.
 * ResultCallback hands the service's outcome to showResult. This state is static, and only the
 * object held in Instance polls it.
 */
#include "device/UnityAdsManager.h"

#include "framework/Debug.h"
#include "platform/Config.h"
#include "platform/Engine.h"

namespace Morva {
namespace {

// The one show action, made once and reused.
const std::function<void()>& ShowAction() {
    static const std::function<void()> action = [] { Platform::VideoAdService::Show(&UnityAdsManager::ResultCallback); };
    return action;
}

} // namespace

void UnityAdsManager::OnCreated() {
    if (!Instance) {
        Instance = this;
        Platform::Engine::DontDestroyOnLoad(gameObject()->Root());
        if (appId.empty()) appId = Platform::Config::GetString("ads.videoGameId");
        onShow = nullptr;
        Initialize();
        return;
    }
    // A repeated call on the holder changes nothing. What follows is for a second copy, which is
    // switched off before it is renamed, detached from its parent and given a neutral transform.
    if (Instance.Get() == this) return;
    Platform::GameObject* o = gameObject();
    o->SetActive(false);
    o->SetName(o->Name() + " (discarded copy)");
    o->SetParent(nullptr, false);
    o->transform().localPosition = {};
    o->transform().localScale = {1, 1, 1};
    o->transform().localEulerAngles = {};
}

void UnityAdsManager::OnDestroyed() {
    // A discarded copy must leave the shared state alone, or its end would cancel a show that
    // belongs to the live instance.
    if (Instance.Get() == this) {
        Instance.Reset();
        onShow = nullptr;
        showResult = nullptr;
    }
}

void UnityAdsManager::Initialize() { Platform::VideoAdService::Initialize(appId, testMode); }

bool UnityAdsManager::IsReady() { return Platform::VideoAdService::IsReady(); }

float UnityAdsManager::TimeLimit() { return Instance ? Instance->timeLimit : 0; }

void UnityAdsManager::Show(std::function<void(ShowResult)> result) {
    if (!Instance) {
        if (result) result(ShowResult::Failed);
        return;
    }
    // A request made while a show waits or plays is dropped without calling its result function;
    // storing it would replace the first caller's.
    if (onShow || Platform::VideoAdService::IsShowing()) return;
    if (!Platform::VideoAdService::IsInitialized()) Instance->Initialize();
    time = 0;
    showResult = std::move(result);
    onShow = ShowAction();
    if (IsReady()) {
        // onShow is emptied before the call, so OnFrame doesn't start the same show a second time.
        auto run = onShow;
        onShow = nullptr;
        run();
    }
}

void UnityAdsManager::ShowCancel() {
    // Drops only the waiting show. showResult stays set, which OnFrame relies on to report Failed
    // after it cancels.
    if (Instance) onShow = nullptr;
}

void UnityAdsManager::ResultCallback(ShowResult result) {
    Debug::Log(std::string("ResultCallback : ") + Platform::ToString(result));
    if (showResult) {
        // The member is emptied before the call, so the function may start a new show whose own
        // result is not lost afterwards.
        auto r = std::move(showResult);
        showResult = nullptr;
        r(result);
    }
}

void UnityAdsManager::OnFrame() {
    if (Instance.Get() != this || !onShow) return;
    if (IsReady()) {
        auto run = onShow;
        onShow = nullptr;
        run();
        return;
    }
    if (timeLimit <= 0) return;
    // Unscaled time keeps counting while the game's time scale is 0. With a limit of 3 and frames
    // of 0.5 s, the sixth waiting frame reaches 3.0 and gives up.
    time += Platform::Time::UnscaledDeltaTime();
    Debug::Log("time : " + std::to_string(time));
    if (time >= timeLimit) {
        time = 0;
        ShowCancel();
        if (showResult) {
            auto r = std::move(showResult);
            showResult = nullptr;
            r(ShowResult::Failed);
        }
    }
}

} // namespace Morva
