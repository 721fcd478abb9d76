/*
 * Offers the game server's campaigns to the player and pays for the accepted ones. The first frame
 * pays rewards still stored in the database and then, unless one was waiting or the tutorial runs,
 * asks for campaigns after a short wait. Judge filters the reply and fills the dialog from Data.
 * YesButton stores the reward, then the answer, raises ItemGetFlg and opens the link; the next
 * unpause reaches ItemGet, which pays. Data, ItemGetFlg and IncentiveShownFlg are static and
 * outlive an instance, while answers and check counters live in preferences.
 */
#include "progression/IncentiveManager.h"

#include <algorithm>
#include <cctype>

#include "data/ORMAccess.h"
#include "data/UserSave.h"
#include "framework/Debug.h"
#include "framework/Utility.h"
#include "online/TableLoaders.h"
#include "platform/Engine.h"
#include "platform/LinkOpener.h"
#include "platform/PreferenceStore.h"
#include "pond/DavoRevoManager.h"
#include "progression/AchieveJudgement.h"
#include "progression/PanelParts.h"
#include "ui/DialogOpenClose.h"
#include "ui/LocalizeData.h"

using namespace Platform;

namespace {

// One preference per campaign, such as IncentiveGetSave12 for id 12. With another prefix the
// answers already on a device would no longer be found.
std::string GetKey(int id) { return "IncentiveGetSave" + std::to_string(id); }
std::string NextKey(int id) { return "IncentiveNextSave" + std::to_string(id); }

void Open(GameObject* o) {
    if (!o) return;
    if (auto* d = o->GetComponent<DialogOpenClose>()) d->Open();
    else o->SetActive(true);
}

void Close(GameObject* o) {
    // A dialog that is already inactive is left alone, so a second close does not run Tap on a
    // hidden object.
    if (!o || !o->ActiveSelf()) return;
    if (auto* d = o->GetComponent<DialogOpenClose>()) d->Tap();
    else o->SetActive(false);
}

} // namespace

// ---- stored answers

void IncentiveManager::IncentiveGetRecord(int id, int value) { PreferenceStore::SetInt(GetKey(id), value); }
int IncentiveManager::IncentiveGetLoad(int id) { return PreferenceStore::GetInt(GetKey(id)); }
void IncentiveManager::IncentiveNextRecord(int id, int value) { PreferenceStore::SetInt(NextKey(id), value); }
int IncentiveManager::IncentiveNextLoad(int id) { return PreferenceStore::GetInt(NextKey(id)); }

// Judge and NoButton branch on this instead of the raw value, so a damaged preference acts as not
// answered. The stored number itself is not corrected here.
int IncentiveManager::Answer(int id) {
    const int a = IncentiveGetLoad(id);
    if (a >= 0 && a <= 2) return a;
    Debug::LogWarning("IncentiveManager: stored answer " + std::to_string(a) + " of campaign " + std::to_string(id) +
                      " is not one of 0, 1, 2; taken as not answered");
    return 0;
}

// ---- rewards

std::optional<IncentiveManager::Reward> IncentiveManager::RewardOf(std::optional<int> type, std::optional<int> volume) {
    // A missing type differs from a type of 0: missing pays coins, 0 or less pays nothing. Type 9
    // with volume 50 gives 50 coins and a warning; type 7 with volume -3 gives one Diamond; both
    // missing gives one coin.
    if (type && *type <= 0) return std::nullopt;
    Reward r;
    r.amount = std::max(volume.value_or(1), 1);
    if (type && *type > 7) {
        Debug::LogWarning("IncentiveManager: reward type " + std::to_string(*type) + " is not in the table; paid as coins");
    }
    r.code = type && *type <= 7 ? static_cast<ElementType>(*type) : ElementType::Coin;
    return r;
}

// Changes memory only. PayStoredRewards follows it with SaveUserAll inside the same save; the path
// without a database has nothing to save to.
void IncentiveManager::Credit(const Reward& reward) {
    using AchieveJudgement::SaturatedAdd;
    const int n = reward.amount;
    // Two of the rewards are columns of the first NewUser2List row rather than plain UserSave
    // values, so the column is passed as a member pointer and the empty list is checked in one
    // place.
    auto currency = [](int Tbl_New_User_2::*field, int add) {
        if (UserSave::NewUser2List.empty()) {
            Debug::LogError("IncentiveManager: no currency record; nothing paid");
            return;
        }
        int& v = UserSave::NewUser2List[0].*field;
        v = SaturatedAdd(v, add);
    };
    switch (reward.code) {
        case ElementType::Coin: UserSave::StatusCoin = SaturatedAdd(UserSave::StatusCoin, n); break;
        case ElementType::ItemHasteGrowth:
            UserSave::StatusConsumeItemHasteGrowthHave = SaturatedAdd(UserSave::StatusConsumeItemHasteGrowthHave, n);
            break;
        case ElementType::ItemSuperGrowth:
            UserSave::StatusConsumeItemSuperGrowthHave = SaturatedAdd(UserSave::StatusConsumeItemSuperGrowthHave, n);
            break;
        case ElementType::ItemFeverGrowth:
            UserSave::StatusConsumeItemFeverGrowthHave = SaturatedAdd(UserSave::StatusConsumeItemFeverGrowthHave, n);
            break;
        case ElementType::ItemDogsBone:
            UserSave::StatusConsumeItemDogsBoneHave = SaturatedAdd(UserSave::StatusConsumeItemDogsBoneHave, n);
            break;
        case ElementType::ItemRareFeverGrowth: currency(&Tbl_New_User_2::rare_fever_growth_have, n); break;
        case ElementType::Diamond: currency(&Tbl_New_User_2::int02, n); break;
        case ElementType::None: break;
    }
}

bool IncentiveManager::IsCampaignLink(const std::string& url) {
    std::string head = url.substr(0, 8);
    for (char& c : head) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // A link passes only if Resolve returns it unchanged; one that Resolve would alter is refused.
    return head == "https://" && LinkOpener::Resolve(url) == url;
}

// The order follows ElementType from Coin on, because ShowReward indexes with code - 1. A new code
// needs its sprite at the matching place.
std::vector<std::string> IncentiveManager::DefaultItemSprites() {
    return {"coin", "gift_haste", "gift_super", "gift_fever", "gift_bone", "gift_rarefever", "gift_drop"};
}

// ---- the check

void IncentiveManager::OnFirstFrame() {
    // Read before PayStoredRewards, which clears the flag. A reward that was waiting suppresses
    // the campaign check on this start.
    const bool waiting = ItemGetFlg;
    // A reward accepted before a quit (or a kill) is paid as the pond starts.
    PayStoredRewards();
    if (!waiting && !DavoRevoManager::TutorialFlg) ServerIncentiveGet(0.5f);
}

void IncentiveManager::OnAppPause(bool paused) {
    // Runs on every return to the game, not only from a campaign link; ItemGet leaves at once when
    // ItemGetFlg is down.
    if (!paused) ItemGet();
}

void IncentiveManager::ServerIncentiveGet(float wait) { StartRoutine("ServerIncentiveGet", CheckRoutine(wait)); }

Routine IncentiveManager::CheckRoutine(float wait) {
    co_await WaitSeconds{wait};
    // The reply can arrive after the manager is gone, so the callback holds a Ref and checks it
    // instead of using this.
    Ref<IncentiveManager> self(this);
    Morva::WebService::IncentiveService::LoadIncentive(
        [self](std::shared_ptr<Morva::WebService::IncentiveDataObject> reply) {
            if (IncentiveManager* m = self.Get()) m->Judge(reply.get());
        });
}

void IncentiveManager::Judge(const Morva::WebService::IncentiveDataObject* reply) {
    // The tutorial flag is tested again here because it can change during the wait and the
    // request.
    if (!reply || reply->list.empty() || DavoRevoManager::TutorialFlg) return;
    bool counted = false;
    for (const Campaign& c : reply->list) {
        if (!c.id) continue;
        const int id = *c.id;
        if (c.url.empty()) continue;
        if (!IsCampaignLink(c.url)) {
            // The address itself is not logged: it may carry ids.
            Debug::LogWarning("IncentiveManager: campaign " + std::to_string(id) +
                              " has no usable https link; taken as missing");
            continue;
        }
        if (c.active_flg != 1) continue;
        // state_code acts as a minimum version: with a code of 120, a game at 118 skips the
        // campaign. Without a state_code there is no such limit.
        if (c.state_code && *c.state_code > Utility::VersionCode()) continue;
        // The flag is also raised further down in this loop, so a campaign with disp_type 0 is
        // passed over once another was shown, be it earlier in the same reply.
        if (c.disp_type == 0 && IncentiveShownFlg) continue;
        const int answer = Answer(id);
        if (answer == 2) continue;
        if (answer == 1) {
            // Counts this check for a refused campaign. With an interval_volume of 3 the first two
            // checks store 1 and 2 and skip it; the third resets the counter and lets it through.
            // Without an interval it passes at every check. A negative stored counter starts from
            // 0.
            const int n = AchieveJudgement::SaturatedAdd(std::max(IncentiveNextLoad(id), 0), 1);
            counted = true;
            if (n < c.interval_volume.value_or(0)) {
                IncentiveNextRecord(id, n);
                continue;
            }
            IncentiveNextRecord(id, 0);
        }
        // Ids arriving as 5, 9, 7 fill the dialog with 5, then 9, and drop 7, so 9 stays on
        // screen. An equal id passes, which lets a refused campaign return in the same run.
        if (id < usedId) continue;
        usedId = id;
        Data = c;
        DialogSetOpen();
        IncentiveShownFlg = true;
    }
    // The counters of the whole reply are written out with one save.
    if (counted) PreferenceStore::Save();
}

void IncentiveManager::DialogSetOpen() {
    if (!Data) return;
    // A LanguageType of 1 takes the Japanese texts, any other value the English ones.
    const bool jp = LocalizeData::LanguageType == 1;
    const Campaign& c = *Data;
    auto pick = [jp](const std::string& ja, const std::string& en) { return jp ? ja : en; };
    if (Label* l = titleUILabel.Get()) l->text = pick(c.title, c.title_en);
    PanelParts::SetWrapped(titleSubUILabel.Get(), pick(c.message, c.message_en));
    // A campaign without button texts still shows readable buttons.
    const std::string ok = pick(c.text_ok, c.text_ok_en), ng = pick(c.text_ng, c.text_ng_en);
    if (Label* l = yesButtonUILabel.Get()) l->text = ok.empty() ? (jp ? "はい" : "Yes") : ok;
    if (Label* l = noButtonUILabel.Get()) l->text = ng.empty() ? (jp ? "いいえ" : "No") : ng;
    Open(incentiveDialog.Get());
}

// ---- answers

void IncentiveManager::YesButton() {
    Close(incentiveDialog.Get());
    if (!Data || !Data->id) return;
    const int id = *Data->id;
    // The reward is stored before the answer: a kill in between leaves the campaign unanswered
    // (shown again) with its reward kept, and a campaign has one reward row, so it pays once.
    ORMAccess* db = UserSave::oRMAccess.Get();
    bool stored = true;
    // Without a database stored stays true: the answer is still recorded, and ItemGet later pays
    // straight from Data.
    if (db) {
        stored = AchieveJudgement::SaveTierWithGift("IncentiveManager", [&] {
            db->InsertIncentiveReward(id, Data->incentive_type, Data->incentive_volume);
        });
        if (!stored) Debug::LogWarning("IncentiveManager: the reward could not be stored; the campaign stays unanswered");
    }
    if (stored) {
        IncentiveGetRecord(id, 2);
        PreferenceStore::Save();
        ItemGetFlg = true;
    }
    // Reached even when storing failed: the link still opens, but the answer and ItemGetFlg stay
    // as they were.
    DavoRevoManager::VideoFlg = true;
    LinkOpener::Open(Data->url);
}

void IncentiveManager::NoButton() {
    Close(incentiveDialog.Get());
    if (!Data || !Data->id) return;
    const int id = *Data->id;
    // Only a first refusal writes an answer: 2 for interval_type 0, which ends the campaign,
    // otherwise 1. A campaign refused again keeps its 1, and its counter, already reset by Judge,
    // starts the next interval.
    if (Answer(id) == 0) {
        IncentiveGetRecord(id, Data->interval_type == 0 ? 2 : 1);
        PreferenceStore::Save();
    }
}

void IncentiveManager::ItemGet() {
    if (!ItemGetFlg || !Data) return;
    // Lowered before paying, so another unpause cannot pay the same Data again. Without a database
    // this flag is the only guard against that.
    ItemGetFlg = false;
    if (!UserSave::oRMAccess) {
        // Without a database the reward lives in memory only, as the rest of the state does.
        if (auto r = RewardOf(Data->incentive_type, Data->incentive_volume)) {
            Credit(*r);
            ShowReward(*r);
        }
        return;
    }
    PayStoredRewards();
}

void IncentiveManager::PayStoredRewards() {
    ORMAccess* db = UserSave::oRMAccess.Get();
    if (!db) return;
    std::vector<ORMAccess::IncentiveReward> unpaid;
    try {
        unpaid = db->UnpaidIncentiveRewards();
    } catch (const std::exception& e) {
        Debug::LogWarning(std::string("IncentiveManager: stored rewards could not be read: ") + e.what());
        return;
    }
    // Each row has its own save, so one that fails does not hold back the rest. A row whose type
    // pays nothing is still marked paid, or it would be read again every time.
    for (const auto& row : unpaid) {
        const auto reward = RewardOf(row.type, row.volume);
        const bool saved = AchieveJudgement::SaveTierWithGift("IncentiveManager", [&] {
            if (reward) {
                Credit(*reward);
                // Must follow Credit, since it writes the state that Credit has just changed.
                UserSave::SaveUserAll();
            }
            db->MarkIncentiveRewardPaid(row.incentiveId);
        });
        // Not saved: the reward stays stored and is paid at a later return or start.
        if (saved && reward) ShowReward(*reward);
    }
    ItemGetFlg = false;
}

void IncentiveManager::ShowReward(const Reward& reward) {
    // Fever growth, code 4, takes entry 3. For None the subtraction wraps to a huge unsigned
    // value, which the size check rejects.
    const auto i = static_cast<size_t>(reward.code) - 1;
    if (Sprite* s = itemUISprite.Get(); s && i < itemSpriteList.size()) s->spriteName = itemSpriteList[i];
    if (Label* l = itemNumUILabel.Get()) l->text = "x" + std::to_string(reward.amount);
    Open(itemDialog.Get());
}

const MethodTable* IncentiveManager::Methods() const {
    static const MethodTable table{
        {"YesButton", Method(&IncentiveManager::YesButton)},
        {"NoButton", Method(&IncentiveManager::NoButton)},
        {"ItemGet", Method(&IncentiveManager::ItemGet)},
    };
    return &table;
}

// ---- the dialogs

IncentiveManager* IncentiveManager::Build(GameObject* design, int depth) {
    using namespace PanelParts;
    auto* m = GameObject::Create("IncentiveManager", design)->AddComponent<IncentiveManager>();
    // The button handlers capture this Ref, so a tap after the manager was destroyed does nothing.
    Ref<IncentiveManager> ref = m;
    auto call = [ref](void (IncentiveManager::*f)()) {
        return [ref, f] {
            if (IncentiveManager* i = ref.Get()) (i->*f)();
        };
    };

    // The campaign: banner, the server's title and message, and its two answers.
    Dialog d = MakeDialog(design, "incentiveDialog", "", 420, 540, depth, "incentive_frame");
    m->incentiveDialog = d.root;
    // Only an answer closes it.
    if (GameObject* x = d.frame->FindChild("Close")) Engine::Destroy(x);
    Picture(d.frame, "Banner", "incentive_banner", 300, 150, depth + 2, {0, 162, 0});
    m->titleUILabel = ChildWidget<Label>(d.frame, "Title");
    if (Label* t = m->titleUILabel.Get()) {
        t->gameObject()->transform().localPosition = {0, 36, 0};
        t->width = 370;
        t->fontSize = 26;
    }
    m->titleSubUILabel = Text(d.frame, "titleSubUILabel", "", 360, 120, depth + 3, {0, -62, 0}, 19, kSoftInk);
    GameObject* yes = TextButton(d.frame, "IncentiveYes", "", 176, 60, depth + 3, {-96, -180, 0},
                                 call(&IncentiveManager::YesButton), "btn_incentive_yes");
    GameObject* no = TextButton(d.frame, "IncentiveNo", "", 176, 60, depth + 3, {96, -180, 0},
                                call(&IncentiveManager::NoButton), "btn_incentive_no");
    // Both buttons are built without text; the labels are kept so that DialogSetOpen can fill them
    // for each campaign.
    m->yesButtonUILabel = ChildWidget<Label>(yes, "Text");
    m->noButtonUILabel = ChildWidget<Label>(no, "Text");
    if (Label* l = m->noButtonUILabel.Get()) l->color = kInk;

    // The reward, shown on the return.
    Dialog r = MakeDialog(design, "incentiveItemDialog", "Incentive_RewardTitle", 380, 420, depth + 30);
    m->itemDialog = r.root;
    Picture(r.frame, "Glow", "incentive_reward_back", 200, 200, depth + 32, {0, 40, 0});
    m->itemUISprite = Picture(r.frame, "itemUISprite", "coin", 96, 96, depth + 33, {0, 40, 0});
    m->itemNumUILabel = Text(r.frame, "itemNumUILabel", "", 200, 44, depth + 33, {0, -74, 0}, 32);
    Text(r.frame, "Text", "Incentive_RewardText", 340, 40, depth + 33, {0, -118, 0}, 18, kSoftInk);
    // Closing needs only the dialog, so the handler holds the dialog's Ref and not the manager's.
    Ref<GameObject> rewardRef = r.root;
    TextButton(r.frame, "IncentiveItemOk", "Achieve_Ok", 170, 54, depth + 33, {0, -170, 0}, [rewardRef] {
        Close(rewardRef.Get());
    });
    m->itemSpriteList = DefaultItemSprites();
    return m;
}
