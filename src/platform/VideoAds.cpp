/*
 * Runs the two ad services as small state machines on top of the ad simulator. Each keeps its
 * state in one function-local static, and the delayed answers carry the generation number they
 * started with, so an answer from before a reset is dropped. A rewarded video is loaded, shown and
 * then has to be loaded again; the other service must finish initialising before it can show
 * anything.
 */
#include "platform/VideoAds.h"

#include <map>

#include "platform/AdSimulator.h"
#include "platform/Log.h"

namespace Platform {
namespace {

// The phase goes None, Loading, Loaded, Showing and back to None, or from Loading to None when
// nothing fills.
struct Rewarded {
    enum class Phase { None, Loading, Loaded, Showing } phase = Phase::None;
    int generation = 0;  // answers of a load that was since replaced are dropped
    // One counter serves both maps, so an id belongs to a single subscription and Unsubscribe can
    // erase it from both.
    int nextId = 1;
    std::map<int, std::function<void()>> rewarded, closed;
};

Rewarded& R() {
    static Rewarded r;
    return r;
}

// Copies first: a handler may subscribe or unsubscribe.
void Raise(const std::map<int, std::function<void()>>& handlers) {
    auto copy = handlers;
    for (auto& [id, h] : copy)
        if (h) h();
}

struct Video {
    bool initialized = false;
    bool initializing = false;
    bool showing = false;
    int generation = 0;
};

Video& V() {
    static Video v;
    return v;
}

} // namespace

void RewardedVideo::Load(const std::string& unitId) {
    auto& r = R();
    // Loaded is not refused: loading again gives up the loaded video, and IsLoaded is false until
    // the new answer.
    if (r.phase == Rewarded::Phase::Showing || r.phase == Rewarded::Phase::Loading) return;
    if (unitId.empty()) {
        Log::Warning("rewarded video: no unit id is set (ads.rewardedUnitId); nothing is loaded");
        return;
    }
    r.phase = Rewarded::Phase::Loading;
    // A new number for each load; the callback keeps its own copy to compare when it runs.
    const int gen = ++r.generation;
    AdSimulator::Later([gen] {
        auto& rr = R();
        if (rr.generation != gen || rr.phase != Rewarded::Phase::Loading) return;
        rr.phase = AdSimulator::Fills("rewarded") ? Rewarded::Phase::Loaded : Rewarded::Phase::None;
        if (rr.phase == Rewarded::Phase::None) Log::Message("rewarded video: no video to load");
    });
}

bool RewardedVideo::IsLoaded() { return R().phase == Rewarded::Phase::Loaded; }

void RewardedVideo::Show() {
    auto& r = R();
    if (r.phase != Rewarded::Phase::Loaded) return;
    r.phase = Rewarded::Phase::Showing;
    const int gen = r.generation;
    AdSimulator::OpenPanel(AdPanelKind::Video, "リワード動画 / Rewarded video", AdSimulator::Settings().length, [gen](bool finished) {
        auto& rr = R();
        if (rr.generation != gen) return;
        // Back to None before the handlers run, so a handler can call Load for the next video at
        // once.
        rr.phase = Rewarded::Phase::None;
        // The reward is earned only by watching to the end; the close follows it.
        if (finished) Raise(rr.rewarded);
        Raise(rr.closed);
    });
}

int RewardedVideo::OnRewarded(std::function<void()> handler) {
    const int id = R().nextId++;
    R().rewarded[id] = std::move(handler);
    return id;
}
int RewardedVideo::OnClosed(std::function<void()> handler) {
    const int id = R().nextId++;
    R().closed[id] = std::move(handler);
    return id;
}
void RewardedVideo::Unsubscribe(int id) {
    R().rewarded.erase(id);
    R().closed.erase(id);
}
void RewardedVideo::Reset() {
    // The number must outlive the wipe: a fresh state starts at 0, and a callback still waiting
    // with an old number could match again.
    const int gen = R().generation + 1;
    R() = Rewarded{};
    R().generation = gen;
}

const char* ToString(ShowResult r) {
    switch (r) {
    case ShowResult::Failed: return "Failed";
    case ShowResult::Skipped: return "Skipped";
    case ShowResult::Finished: return "Finished";
    }
    return "Failed";
}

void VideoAdService::Initialize(const std::string& gameId, bool testMode) {
    auto& v = V();
    if (v.initialized || v.initializing) return;
    if (gameId.empty()) {
        Log::Warning("video ads: no game id is set (ads.videoGameId); the service stays uninitialised");
        return;
    }
    v.initializing = true;
    // Only Reset changes this service's generation, so a mismatch later means the state was wiped
    // while waiting.
    const int gen = v.generation;
    Log::Message(std::string("video ads: initialising") + (testMode ? " in test mode" : ""));
    AdSimulator::Later([gen] {
        if (V().generation != gen) return;
        V().initializing = false;
        V().initialized = true;
    });
}

bool VideoAdService::IsInitialized() { return V().initialized; }

bool VideoAdService::IsReady() {
    const auto& s = AdSimulator::Settings();
    // Worked out anew on each call from the service state and the simulator's current settings.
    return V().initialized && !V().showing && !s.neverReady && !s.fail && AdSimulator::Fills("video");
}

bool VideoAdService::IsShowing() { return V().showing; }

void VideoAdService::Show(std::function<void(ShowResult)> result) {
    auto& v = V();
    if (!v.initialized || v.showing) {
        // The failure goes through the simulator instead of being reported from inside this call,
        // so a caller's handler does not run before Show returns.
        AdSimulator::After(0, [result] {
            if (result) result(ShowResult::Failed);
        });
        return;
    }
    v.showing = true;
    const int gen = v.generation;
    AdSimulator::OpenPanel(AdPanelKind::Video, "動画広告 / Video ad", AdSimulator::Settings().length,
                           [gen, result](bool finished) {
                               if (V().generation != gen) return;
                               // Cleared before the result is reported, so the handler may call
                               // Show again.
                               V().showing = false;
                               if (result) result(finished ? ShowResult::Finished : ShowResult::Skipped);
                           });
}

void VideoAdService::Reset() {
    // Carried over the wipe as for the rewarded video; the service must then be initialised again.
    const int gen = V().generation + 1;
    V() = Video{};
    V().generation = gen;
}

} // namespace Platform
