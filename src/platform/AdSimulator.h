#pragma once
// The desktop's ad simulator: what stands in for the ad networks and the two video services.
// Nothing goes over the network; every ad is our own house-ad art marked "simulated" in both
// languages, and the log says once that the ads are a stand-in.
//
// Settings come from the configuration ("adsim.fill.<class>", "adsim.delay", "adsim.fail",
// "adsim.earlyClose", "adsim.length", "adsim.neverReady"), from --adsim key=value,... (which sets
// the same keys), or from tests through Settings(). Defaults: every class fills, answers come
// 0.5 s later, videos run 5 s and are watched to the end.
//
// Full-screen panels (videos, interstitials) pause the game while they show: the engine hears a
// pause when one opens and a resume after it has closed, and scaled time stands still meanwhile.
#include <functional>
#include <map>
#include <string>

namespace Platform {

struct AdSimSettings {
    // Chance 0..1 that a load of this class fills ("adsim.fill.<class>"; unset fills always). Class
    // names are the ad plugin suffixes ("NendBanner", ...) and "rewarded" and "video" for the videos.
    std::map<std::string, double> fill;
    double delay = 0.5;       // seconds before an answer
    bool fail = false;        // every load and show fails
    bool earlyClose = false;  // the viewer closes every full-screen ad half way
    double length = 5;        // seconds a video runs
    bool neverReady = false;  // the video ad service never has a video ready
};

enum class AdPanelKind { Video, Interstitial };

class AdSimulator {
public:
    // Read from the configuration at first use; tests change them in place.
    static AdSimSettings& Settings();
    // Reads the configuration again and forgets queued answers and panels (tests).
    static void Reset();
    // Applies "key=value,key=value" (the --adsim option) to the configuration; false on a bad list.
    static bool ApplyOption(const std::string& list);

    // Draws whether a load of `adClass` fills (seeded randomness).
    static bool Fills(const std::string& adClass);
    // Runs `answer` after the configured delay (frame time, unscaled), on the main loop.
    static void Later(std::function<void()> answer);
    static void After(double seconds, std::function<void()> answer);

    // A full-screen panel with a countdown and a close button. `onEnd` hears whether it ran to
    // its end (true) or was closed before (false); it runs before the game resumes.
    static void OpenPanel(AdPanelKind kind, const std::string& caption, double seconds,
                          std::function<void(bool finished)> onEnd);
    static bool PanelOpen();
    static double PanelSecondsLeft();
    // The viewer's close button.
    static void PressClose();
};

} // namespace Platform
