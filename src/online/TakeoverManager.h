#pragma once
// The account-transfer screen. Upload half: sends the whole state and shows the code the server
// issued, with its end date. Download half: takes a typed code, installs the state it names and
// reloads the pond.
#include <functional>
#include <optional>
#include <string>

#include "online/TakeoverPayload.h"
#include "online/TakeoverService.h"
#include "platform/Object.h"
#include "platform/Widgets.h"

class DavoRevoManager;

class TakeoverManager : public Platform::Behaviour {
public:
    enum class SplitChar : char { Large = ';', Small = '_' };

    // The last code issued to or typed on this device.
    static inline std::string JudgeId;

    // Configuration passed unchanged into every upload (none and 0 in this game).
    std::optional<std::string> set1, set2;
    int int01 = 0, int02 = 0, int03 = 0, int04 = 0, int05 = 0;
    Morva::WebService::TakeoverService::Texts string05to20{};

    std::string string04;
    TakeoverListTable takeoverFishTable;
    TakeoverListTable2 takeoverFishTable2;
    TakeoverListTable3 takeoverFishTable3;
    Platform::Ref<DavoRevoManager> davoRevoManager;

    // Upload half.
    Platform::Ref<Platform::GameObject> codeDialog;
    Platform::Ref<Platform::Label> codeLabel;
    Platform::Ref<Platform::Label> endDateLabel;
    Platform::Ref<Platform::GameObject> sendErrorDialog;  // a failed upload or one without a code
    // Download half.
    Platform::Ref<Platform::GameObject> inputDialog;
    Platform::Ref<Platform::GameObject> loadingIndicator;
    Platform::Ref<Platform::GameObject> errorDialog;
    // The code input: reads and clears the typed text (the scene binds its text input here).
    std::function<std::string()> inputText;
    std::function<void()> clearInput;
    // How the screen leaves for the reloaded pond: a fade of `seconds`, then the scene load
    // (the scene binds the fade manager and the scene change).
    std::function<void(float seconds, std::function<void()> then)> fadeOut;
    std::function<void()> reloadGame;

    // Button handlers.
    void SetButton();
    void SetDialogOpenButton();
    void GetDialogOpenButton();
    void GetButton();

    void SendTakeover();
    void SendSucsess(Morva::JsonOperation& request);
    void SendFailure(Morva::JsonOperation& request);
    void GetTakeover();
    // The download's result: checks and installs the state, or shows the error.
    void Install(std::shared_ptr<Morva::WebService::Takeover> reply);

    // A download is running (one at a time).
    bool Downloading() const { return downloading_; }

    // "yyyy-M-d H:m:s", no leading zeros.
    static std::string EndDateText(const Platform::DateTime& d);

    const Platform::MethodTable* Methods() const override;

private:
    std::string Input() const { return inputText ? inputText() : std::string(); }
    void ShowDownloadError();
    void ShowSendError();
    bool downloading_ = false;
};
