/*
 * Builds a Japanese and an English version of a three-button dialog, shows the one for the user's
 * language and stores the answer in the preferences. Reset must fill both versions before Show.
 * Each button holds this object and a method name, which the table from Methods turns into a call.
 */
#include "device/ReviewDialog.h"

#include "platform/Config.h"
#include "platform/LinkOpener.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/UserData.h"

using Morva::Android::AlertDialog;

void ReviewDialog::Reset(const std::string& jpTitle, const std::string& jpMessage, const std::string& usTitle,
                         const std::string& usMessage, const std::string (&jpButtons)[3],
                         const std::string (&usButtons)[3]) {
    using B = AlertDialog::Paramater::Button;
    Platform::GameObject* self = gameObject();
    auto make = [self](const std::string& title, const std::string& message, const std::string (&b)[3]) {
        // The names given to the buttons must match the keys in Methods exactly, since they are
        // plain strings the compiler cannot check.
        return AlertDialog::Paramater(Morva::Android::R::drawable::none, title, message, B(b[0], self, "Positive", ""),
                                      B(b[1], self, "Neutral", ""), B(b[2], self, "Negative", ""), {});
    };
    japanese = make(jpTitle, jpMessage, jpButtons);
    english = make(usTitle, usMessage, usButtons);
}

void ReviewDialog::Show() {
    Platform::Log::Message("Review::::");
    AlertDialog::Show(Morva::Android::UserData::IsJapanese() ? &japanese : &english);
}

void ReviewDialog::Positive() {
    const std::string package = Platform::Config::GetString("links.reviewPackage");
    if (package.empty()) Platform::Log::Warning("review: no review target is set (links.reviewPackage)");
    else Platform::LinkOpener::Open("market://details?id=" + package);
    // Marked even when no package is configured and no page opens. Save follows at once so the
    // answer is not lost if the app is closed from the store page.
    Platform::PreferenceStore::SetInt("appRateFlg", 1);
    Platform::PreferenceStore::Save();
}

void ReviewDialog::Neutral() {
    Platform::PreferenceStore::SetInt("appRateFlg", 1);
    Platform::PreferenceStore::Save();
}

void ReviewDialog::Negative() {
    // Uses a different key from the other two answers and leaves appRateFlg as it was.
    Platform::PreferenceStore::SetInt("appRateSave", 6);
    Platform::PreferenceStore::Save();
}

const Platform::MethodTable* ReviewDialog::Methods() const {
    static const Platform::MethodTable t{{"Positive", Platform::Method(&ReviewDialog::Positive)},
                                         {"Neutral", Platform::Method(&ReviewDialog::Neutral)},
                                         {"Negative", Platform::Method(&ReviewDialog::Negative)}};
    return &t;
}
