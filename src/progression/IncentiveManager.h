#pragma once
// Campaigns of the game server that invite the player to visit an address outside the game. The
// pond checks for one shortly after it starts, shows the newest that passes its filters, and
// remembers per campaign what the player answered. An accepted campaign's reward is stored with
// the answer and paid once, saved at once, when the player comes back (or at the pond's next
// start after a quit).
#include <optional>
#include <string>
#include <vector>

#include "framework/PrefProperty.h"
#include "online/TableReplies.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/Widgets.h"

class IncentiveManager : public Platform::Behaviour {
public:
    using Campaign = Morva::WebService::IncentiveDataObject::Status;

    enum class ElementType : int {
        None = 0,
        Coin = 1,
        ItemHasteGrowth = 2,
        ItemSuperGrowth = 3,
        ItemFeverGrowth = 4,
        ItemDogsBone = 5,
        ItemRareFeverGrowth = 6,
        Diamond = 7,
    };
    // What an accepted campaign pays: a code 1..7 and an amount of at least 1.
    struct Reward {
        ElementType code = ElementType::Coin;
        int amount = 1;
    };

    // The campaign shown last, for the whole run.
    static inline std::optional<Campaign> Data;
    // The player accepted; the reward waits for the return.
    static inline bool ItemGetFlg = false;
    // A campaign was shown in this run.
    static inline bool IncentiveShownFlg = false;

    // Stored answers: 0 not answered, 1 refused and coming back after an interval, 2 finished.
    static void IncentiveGetRecord(int id, int value);
    static int IncentiveGetLoad(int id);
    // Checks counted since the campaign was last refused or shown again.
    static void IncentiveNextRecord(int id, int value);
    static int IncentiveNextLoad(int id);

    // ---- scene references
    Platform::Ref<Platform::GameObject> incentiveDialog;
    Platform::Ref<Platform::Label> titleUILabel, titleSubUILabel, yesButtonUILabel, noButtonUILabel;
    Platform::Ref<Platform::GameObject> itemDialog;
    Platform::Ref<Platform::Sprite> itemUISprite;
    Platform::Ref<Platform::Label> itemNumUILabel;
    std::vector<std::string> itemSpriteList;  // index code - 1

    // The largest id this instance showed.
    int usedId = -1;

    void OnFirstFrame() override;
    void OnAppPause(bool paused) override;
    const Platform::MethodTable* Methods() const override;

    // Waits, then asks the server for its campaigns and judges them.
    void ServerIncentiveGet(float wait);
    // Runs every campaign of a reply through the filters; the one that passes with the largest id
    // fills the dialog. Null: nothing.
    void Judge(const Morva::WebService::IncentiveDataObject* reply);
    void DialogSetOpen();
    void YesButton();
    void NoButton();
    // The return from the opened address: pays the waiting reward.
    void ItemGet();
    // Pays every stored reward not paid yet; each one's grant and its paid mark are one save.
    void PayStoredRewards();

    // The reward of a campaign's type and volume; none for a type of 0 or less.
    static std::optional<Reward> RewardOf(std::optional<int> type, std::optional<int> volume);
    // Adds a reward to the player's state in memory (saturating).
    static void Credit(const Reward& reward);
    // A campaign's link: an https:// address with a host and no spaces or control characters.
    static bool IsCampaignLink(const std::string& url);
    static std::vector<std::string> DefaultItemSprites();

    // The campaign dialog and the reward dialog on `design`, with the manager on their own object.
    static IncentiveManager* Build(Platform::GameObject* design, int depth);

private:
    Platform::Routine CheckRoutine(float wait);
    void ShowReward(const Reward& reward);
    static int Answer(int id);
};
