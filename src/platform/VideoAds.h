#pragma once
// The two video ad services of the platform, served on the desktop by the ad simulator
// (AdSimulator.h): a rewarded-video service (one shared video object: load by unit id, loaded
// test, show, and its rewarded and closed events) and a video ad service (initialise with a game
// id; ready, initialised and showing tests; show with a result of failed, skipped or finished).
//
//   int id = Platform::RewardedVideo::OnRewarded([] { ... pay ... });
//   Platform::RewardedVideo::Load("unit-id");      // ... later IsLoaded()
//   Platform::RewardedVideo::Show();                // rewarded (only at the end), then closed
//
// Every answer arrives on a later frame, on the main loop. An empty unit or game id loads nothing.
#include <functional>
#include <string>

namespace Platform {

class RewardedVideo {
public:
    static void Load(const std::string& unitId);
    static bool IsLoaded();
    // Shows the loaded video; without one it does nothing.
    static void Show();
    // Event subscriptions; the id unsubscribes.
    static int OnRewarded(std::function<void()> handler);
    static int OnClosed(std::function<void()> handler);
    static void Unsubscribe(int id);
    // Forgets the video and every subscription (tests).
    static void Reset();
};

enum class ShowResult { Failed = 0, Skipped = 1, Finished = 2 };
const char* ToString(ShowResult r);

class VideoAdService {
public:
    static void Initialize(const std::string& gameId, bool testMode);
    static bool IsInitialized();
    static bool IsReady();
    static bool IsShowing();
    // Shows the default placement; `result` hears the outcome once.
    static void Show(std::function<void(ShowResult)> result);
    static void Reset();
};

} // namespace Platform
