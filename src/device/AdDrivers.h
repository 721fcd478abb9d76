#pragma once
// The ad plugin drivers: one per network, each driving the plugin class "com.talvern.ad.<suffix>"
// of a format with the calls "load", "show" and "close" and positional arguments. Every driver has
// a fresh request id (a random GUID text); the plugin answers by messages to the ad manager's
// object with it. A missing class or method is logged and the owner hears Finally(false).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "device/AdController.h"
#include "platform/Plugins.h"

namespace Platform { class GameObject; }

namespace Morva::Android::Ad {

class AdController::AdAndroidJavaObject {
public:
    static constexpr const char* PackageName = "com.talvern.ad";
    static constexpr const char* Split = "_";
    using Value = std::optional<std::string>;  // an extra; none is absent

    AdAndroidJavaObject(AdType type, std::function<void(bool)> finally = nullptr);
    virtual ~AdAndroidJavaObject() = default;

    std::string Id;
    AdType adType;
    std::function<void(bool)> Finally;

    // The plugin class suffix of each format; none for a format the network does not serve.
    virtual std::optional<std::string> Icon() const { return icon_; }
    virtual void SetIcon(std::optional<std::string> v) { icon_ = std::move(v); }
    virtual std::optional<std::string> Banner() const { return banner_; }
    virtual void SetBanner(std::optional<std::string> v) { banner_ = std::move(v); }
    virtual std::optional<std::string> Rectangle() const { return rectangle_; }
    virtual void SetRectangle(std::optional<std::string> v) { rectangle_ = std::move(v); }
    virtual std::optional<std::string> Interstitial() const { return interstitial_; }
    virtual void SetInterstitial(std::optional<std::string> v) { interstitial_ = std::move(v); }
    virtual std::optional<std::string> Dialog() const { return dialog_; }
    virtual void SetDialog(std::optional<std::string> v) { dialog_ = std::move(v); }

    virtual void LoadInterstitial(Platform::GameObject*, bool, bool, float, float) {}
    virtual void LoadBanner(Platform::GameObject*, Square) {}
    virtual void LoadIcon(Platform::GameObject*, Square) {}
    virtual void LoadRectangle(Platform::GameObject*, Square) {}
    virtual void LoadDialog(Platform::GameObject*) {}
    virtual void ShowInterstitial() { Call("show", {}); }
    virtual void ShowInterstitial(bool progress, float limit, float timeOut) { Call("show", {progress, limit, timeOut}); }
    virtual void ShowBanner() { Call("show", {}); }
    virtual void ShowIcon() { Call("show", {}); }
    virtual void ShowRectangle() { Call("show", {}); }
    virtual void ShowDialog(const AlertDialog* alertDialog);
    virtual void Close() { Call("close", {}); }
    virtual Company GetCompany() const { return Company::None; }

    // "com.talvern.ad." and the suffix of the driver's format (the bare prefix without one).
    std::string ClassName() const;
    bool Call(const std::string& methodName, const Platform::PluginArgs& args);
    // The extras joined: an absent value adds "_", a present one its text, after "_" unless first.
    static std::string JoinExtras(const std::vector<Value>& values);
    // A random GUID in its 36-character hyphenated form.
    static std::string NewGuid();

protected:
    void LoadInterstitial(Platform::GameObject* manager, bool show, bool progress, float limit, float timeOut,
                          const std::vector<Value>& extras);
    void LoadSquare(Platform::GameObject* manager, Square square, const std::vector<Value>& extras);
    void LoadDialog(Platform::GameObject* manager, const std::vector<Value>& extras);

private:
    Platform::PluginObject* AJO();
    std::shared_ptr<Platform::PluginObject> ajo;
    std::optional<std::string> icon_, banner_, rectangle_, interstitial_, dialog_;
};

// Creates the driver of a network (nullptr for Company::None).
std::unique_ptr<AdController::AdAndroidJavaObject> MakeDriver(AdController::Company company, AdController::AdType type,
                                                              std::function<void(bool)> finally,
                                                              const std::string& url = "");

} // namespace Morva::Android::Ad
