/*
 * Asks before quitting: a back press or a forced action opens the dialog, and its "Yes" comes back
 * as a call of Positive, which quits the engine. Execute shows whatever jp and us hold at that
 * time, so they must be filled first, as SetDefaults does.
 */
#include "device/AndroidButtonDialogQuit.h"

#include "device/AdController.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/UserData.h"

namespace Morva::Android {

void QuitApplication() {
    if (!Platform::Engine::Exists()) return;
    Platform::Log::Message("quit: asked by the player");
    Platform::Engine::Current().Quit();
}

void AndroidButtonDialogQuit::SetDefaults() {
    using B = AlertDialog::Paramater::Button;
    Platform::GameObject* self = gameObject();
    // The method names here must match the keys in Methods().
    jp = AlertDialog::Paramater(R::drawable::ic_dialog_alert, "確認", "アプリを終了しますか？",
                                B("はい", self, "Positive", ""), std::nullopt, B("いいえ", self, "Negative", ""), {});
    us = AlertDialog::Paramater(R::drawable::ic_dialog_alert, "Check", "App Exit?", B("Yes", self, "Positive", ""),
                                std::nullopt, B("No", self, "Negative", ""), {});
}

void AndroidButtonDialogQuit::Execute() {
    std::string code = UserData::CountryCode();
    // Only ASCII capitals are lowered, so "JP" matches "jp"; every other code, an empty one
    // included, gets the English dialog.
    for (char& c : code)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    AlertDialog::Show(code == "jp" ? &jp : &us);
}

void AndroidButtonDialogQuit::WatchKey() {
    // An exit dialog ad holding the key answers this press instead.
    if ((execute || Platform::Keys::GetKeyDown(keyCode)) && Ad::AdController::BackKeyPlacement()) {
        // This drops a forced action too, so it cannot open the dialog after the ad has gone. The
        // early return also leaves the countdown where it was for this frame.
        execute = false;
        return;
    }
    AndroidButton::WatchKey();
}

void AndroidButtonDialogQuit::Positive() { QuitApplication(); }

const Platform::MethodTable* AndroidButtonDialogQuit::Methods() const {
    static const Platform::MethodTable t{{"Positive", Platform::Method(&AndroidButtonDialogQuit::Positive)},
                                         {"Negative", Platform::Method(&AndroidButtonDialogQuit::Negative)}};
    return &t;
}

} // namespace Morva::Android
