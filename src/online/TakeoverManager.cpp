/*
 * Carries the player's state to the server and back. An upload copies the UserSave lists and the
 * settings string into members, sends them, and shows the code from the answer or the send error.
 * A download runs from GetButton through a delayed GetTakeover to Install, which hands the row to
 * TakeoverInstall and then reloads the game. Both halves write JudgeId and the three table
 * members; downloading_ keeps a second download from starting while one is under way.
 */
#include "online/TakeoverManager.h"

#include "data/UserSave.h"
#include "framework/Debug.h"
#include "framework/TimeCustom.h"
#include "online/RankingManager.h"
#include "online/TakeoverInstall.h"
#include "platform/PreferenceStore.h"
#include "pond/DavoRevoManager.h"

namespace {

void Show(const Platform::Ref<Platform::GameObject>& o, bool on) {
    if (o) o->SetActive(on);
}

} // namespace

// GetButton schedules GetTakeover by name, so the string there and the entry here have to stay the
// same.
const Platform::MethodTable* TakeoverManager::Methods() const {
    static const Platform::MethodTable table{
        {"GetTakeover", Platform::Method(&TakeoverManager::GetTakeover)},
        {"SetButton", Platform::Method(&TakeoverManager::SetButton)},
        {"SetDialogOpenButton", Platform::Method(&TakeoverManager::SetDialogOpenButton)},
        {"GetDialogOpenButton", Platform::Method(&TakeoverManager::GetDialogOpenButton)},
        {"GetButton", Platform::Method(&TakeoverManager::GetButton)},
    };
    return &table;
}

void TakeoverManager::SetButton() { SendTakeover(); }
void TakeoverManager::SetDialogOpenButton() { SendTakeover(); }
void TakeoverManager::GetDialogOpenButton() { Show(inputDialog, true); }

void TakeoverManager::SendTakeover() {
    // A coin count of -1 is taken as a state that is not loaded; stopping here keeps it from being
    // uploaded under a code.
    if (UserSave::StatusCoin == -1) {
        Debug::LogWarning("TakeoverManager : the player state is not loaded; nothing uploaded");
        ShowSendError();
        return;
    }
    // Both calls come before the copies below, so whatever they change in the UserSave lists is
    // part of the upload.
    UserSave::TakeoverSelect();
    if (davoRevoManager) davoRevoManager->TakeoverFish();
    takeoverFishTable = {UserSave::UserList,      UserSave::UserWoolList,  UserSave::UserSheepList,
                         UserSave::UserDogList,   UserSave::UserItemsList, UserSave::UserAchieveList};
    takeoverFishTable2 = {UserSave::UserAquariumFishList, UserSave::UserAquariumSellList};
    takeoverFishTable3 = {UserSave::UserNewDogPictureList, UserSave::UserNewFishPictureList, UserSave::NewUser2List,
                          UserSave::ExNewFishPictureList,  UserSave::ExAchieveList,          UserSave::ExWoolList};
    string04 = TakeoverPayload::BuildSettings();
    // The callbacks hold this Ref and test it before use, so an answer is dropped once the Ref no
    // longer refers to the screen.
    Platform::Ref<TakeoverManager> self(this);
    Morva::WebService::TakeoverService::InsertTakeover(
        set1, set2, int01, int02, int03, int04, int05, takeoverFishTable, takeoverFishTable2, takeoverFishTable3,
        string04, string05to20,
        [self](Morva::JsonOperation& op) {
            if (self) self->SendSucsess(op);
        },
        [self](Morva::JsonOperation& op) {
            if (self) self->SendFailure(op);
        },
        nullptr);
}

void TakeoverManager::SendSucsess(Morva::JsonOperation& request) {
    auto reply = request.GetJson<Morva::TakeoverGet>();
    if (!reply || reply->judgeId.empty()) {
        // A code dialog without a code would send the player off with nothing to type.
        Debug::LogWarning("TakeoverManager : the upload's answer carries no code");
        ShowSendError();
        return;
    }
    if (codeLabel) codeLabel->text = reply->judgeId;
    // The end date is worked out here, not read from the answer. A tick is 100 ns, so a day is
    // 86,400 x 10,000,000 = 864,000,000,000 ticks and the date shown lies 8 days ahead.
    Platform::DateTime end = Morva::TimeCustom::TicksToDateTime(Morva::TimeCustom::NowTicks() +
                                                                8LL * 864000000000LL);
    if (endDateLabel) endDateLabel->text = EndDateText(end);
    Show(codeDialog, true);
    JudgeId = reply->judgeId;
}

void TakeoverManager::SendFailure(Morva::JsonOperation&) {
    Debug::LogWarning("TakeoverManager : the upload failed");
    ShowSendError();
}

void TakeoverManager::ShowSendError() { Show(sendErrorDialog, true); }

void TakeoverManager::GetButton() {
    if (Input().empty() || downloading_) return;
    Show(loadingIndicator, true);
    Invoke("GetTakeover", 0.05f);
}

void TakeoverManager::GetTakeover() {
    // Read again because the typed text can change during the delay; if it is now empty, the
    // indicator GetButton switched on is hidden.
    const std::string code = Input();
    if (code.empty() || downloading_) {
        Show(loadingIndicator, false);
        return;
    }
    JudgeId = code;
    downloading_ = true;
    Platform::Ref<TakeoverManager> self(this);
    Morva::WebService::TakeoverService::LoadTakeover(JudgeId, "get", [self](auto reply) {
        if (self) self->Install(reply);
    });
}

void TakeoverManager::ShowDownloadError() {
    // Cleared so the player can try again. A successful install leaves it set, and GetButton then
    // ignores further presses.
    downloading_ = false;
    Show(loadingIndicator, false);
    Show(errorDialog, true);
}

void TakeoverManager::Install(std::shared_ptr<Morva::WebService::Takeover> reply) {
    // A missing reply, an empty list and a null first row count alike as a code with no state
    // behind it.
    if (!reply || !reply->list || reply->list->empty() || !reply->list->front()) {
        Debug::Log("!!該当judge_idの引き継ぎデータがサーバーにない");
        ShowDownloadError();
        return;
    }
    const auto& row = *reply->list->front();
    std::string error;
    if (!TakeoverInstall::Install(row, error)) {
        Debug::LogWarning("TakeoverManager : the transferred state was not installed, nothing changed : " + error);
        ShowDownloadError();
        return;
    }
    takeoverFishTable = {UserSave::UserList,      UserSave::UserWoolList,  UserSave::UserSheepList,
                         UserSave::UserDogList,   UserSave::UserItemsList, UserSave::UserAchieveList};
    takeoverFishTable2 = {UserSave::UserAquariumFishList, UserSave::UserAquariumSellList};
    takeoverFishTable3 = {UserSave::UserNewDogPictureList, UserSave::UserNewFishPictureList, UserSave::NewUser2List,
                          UserSave::ExNewFishPictureList,  UserSave::ExAchieveList,          UserSave::ExWoolList};
    // TakeoverInstall leaves the store unflushed, so the settings it applied are written out here,
    // before the reload.
    Platform::PreferenceStore::Save();
    Show(loadingIndicator, false);
    if (clearInput) clearInput();
    // Copied to a local so the fade's continuation does not reach back into this object, which may
    // be gone by then.
    auto reload = reloadGame;
    if (fadeOut) {
        fadeOut(0.2f, [reload] {
            if (reload) reload();
        });
    } else if (reload) {
        reload();
    }
}

std::string TakeoverManager::EndDateText(const Platform::DateTime& d) {
    return std::to_string(d.year) + "-" + std::to_string(d.month) + "-" + std::to_string(d.day) + " " +
           std::to_string(d.hour) + ":" + std::to_string(d.minute) + ":" + std::to_string(d.second);
}
