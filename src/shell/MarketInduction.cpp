/*
 * Offers an app update when the server's settings ask for one, and handles the prompt's two
 * buttons. Check waits a frame, requests the server time and decides in the reply; ShowFlg is
 * shared by all instances and stops a second prompt. Two small behaviours open a link and switch
 * platform-specific objects.
 */
#include "shell/MarketInduction.h"

#include "data/ServerKeyGet.h"
#include "framework/Utility.h"
#include "online/Replies.h"
#include "online/Service.h"
#include "platform/Config.h"
#include "platform/LinkOpener.h"
#include "platform/Log.h"
#include "pond/DavoRevoManager.h"
#include "ui/DialogOpenClose.h"

using namespace Platform;

// The range includes the lower bound and excludes the upper. With serverAppVer 30 and
// serverAppVerLower 20, versions 20 to 29 are prompted, while 19 and 30 are not.
bool MarketInduction::ShouldUpdate(int versionCode, int serverAppVer, int serverAppVerLower) {
    return versionCode < serverAppVer && versionCode >= serverAppVerLower;
}

void MarketInduction::OnFirstFrame() { StartRoutine(Check()); }

Routine MarketInduction::Check() {
    co_await NextFrame{};
    Ref<MarketInduction> self(this);
    Morva::WebService::Service::LoadServerTime(nullptr, nullptr, [self](DateTime time) {
        MarketInduction* m = self.Get();
        if (!m) return;
        // The zero date's year marks a reply without a usable time. Setting ShowFlg here also
        // suppresses the prompt in later checks.
        if (time.year == Morva::WebService::ZeroDateTime().year) {
            Log::Message("時間とれないよ：LoginBonus");
            ShowFlg = true;
            return;
        }
        Log::Message("アプリ更新判定 " + std::to_string(time.year) + "/" + std::to_string(time.month) + "/" +
                     std::to_string(time.day));
        if (ShowFlg || ServerKeyGet::ServerAppShow != 1) return;
        if (!ShouldUpdate(Utility::VersionCode(), ServerKeyGet::ServerAppVer.Get(), ServerKeyGet::ServerAppVerLower))
            return;
        if (GameObject* d = m->dialogObject.Get()) d->SetActive(true);
        ShowFlg = true;
        DavoRevoManager::MarketUpdateFlg = true;
    });
    // Does not wait for the reply: it uses the value ServerAppForce holds right after the request
    // is sent. Anything but 0 hides the button.
    if (GameObject* c = closeButton.Get()) c->SetActive(ServerKeyGet::ServerAppForce == 0);
}

// The dialog stays open, so the prompt is still there when the player returns from the store.
void MarketInduction::YesButton() {
    const std::string package = Config::GetString("links.gamePackage");
    if (package.empty()) Log::Warning("update: no game package is set (links.gamePackage)");
    else LinkOpener::Open("market://details?id=" + package);
    DavoRevoManager::MarketUpdateFlg = false;
}

// A dialog with a DialogOpenClose closes through it; otherwise the whole prompt object is switched
// off.
void MarketInduction::NoButton() {
    GameObject* d = dialogObject.Get();
    if (DialogOpenClose* anim = d ? d->GetComponent<DialogOpenClose>() : nullptr) anim->Tap();
    else gameObject()->SetActive(false);
    DavoRevoManager::MarketUpdateFlg = false;
}

const MethodTable* MarketInduction::Methods() const {
    static const MethodTable t{{"YesButton", Method(&MarketInduction::YesButton)},
                               {"NoButton", Method(&MarketInduction::NoButton)}};
    return &t;
}

void OpenUrl::Open() { LinkOpener::Open(url); }

const MethodTable* OpenUrl::Methods() const {
    static const MethodTable t{{"Open", Method(&OpenUrl::Open)}};
    return &t;
}

void PlatFomeHidden::OnCreated() {
    if (GameObject* a = androi_obj.Get()) a->SetActive(true);
    if (GameObject* i = iOS_obj.Get()) i->SetActive(false);
}
