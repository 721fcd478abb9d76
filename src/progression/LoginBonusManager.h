#pragma once
#include <array>
#include <string>
#include <vector>

#include "framework/PrefProperty.h"
#include "platform/Clock.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/Widgets.h"

class DavoRevoManager;

// One day of the login card: its three states.
class LoginBonusIcon : public Platform::Behaviour {
public:
    std::unique_ptr<Platform::Behaviour> CloneBehaviour() const override {
        return std::make_unique<LoginBonusIcon>(*this);
    }
    Platform::Ref<Platform::GameObject> egg1;  // not reached yet, or today's egg before it opens
    Platform::Ref<Platform::GameObject> egg2;  // today's egg opened
    Platform::Ref<Platform::GameObject> egg3;  // a day already passed
    // Shows state 1, 2 or 3 only.
    void Show(int state);
};

// The seven-day login bonus, one gift per new day of the game server's clock. Its counters
// travel with an account transfer.
class LoginBonusManager : public Platform::Behaviour {
public:
    // The last day on which the bonus was judged.
    static inline const PrefInt Year{"YearBonusSave"};
    static inline const PrefInt Month{"MonthBonusSave"};
    static inline const PrefInt Day{"DayBonusSave"};
    // Days counted.
    static inline const PrefInt ContinuousLogin{"ContinuousLoginSave"};
    // Bonus days paid so far (below 7 the first card, then the second).
    static inline const PrefInt TotalLogin{"TotalLoginSave"};
    // 0 until the first bonus was given, then 1.
    static inline const PrefInt FirstAction{"firstSave"};
    // Position 1..7 on the card.
    static inline const PrefInt ContinuousLoginSub{"ContinuousLoginSubSave"};

    enum class GiftType : int { Coin = 0, ItemHasteGrowth = 1, ItemSuperGrowth = 2, ItemFeverGrowth = 3, ItemDogBone = 4, Diamond = 5 };
    struct DLB {
        GiftType giftType;
        int giftNum;
    };
    using Card = std::array<DLB, 7>;
    static const Card LoginBonus1List;
    static const Card LoginBonus2List;
    static inline const Card* LoginBonusList = &LoginBonus1List;
    static const std::array<std::string, 6> jpItemNameString;
    static const std::array<std::string, 6> usItemNameString;
    // Set at every scene start.
    static inline bool LoginFlg = false;

    // ---- scene references
    Platform::Ref<DavoRevoManager> davoRevoManager;
    Platform::Ref<Platform::GameObject> LoginBonusDialog;
    Platform::Ref<Platform::Label> totalUILabel, continuousUILabel, coinGetUILabel;
    std::vector<Platform::Ref<LoginBonusIcon>> bonusCoin;
    std::vector<Platform::Ref<Platform::GameObject>> coinParent;
    std::vector<Platform::Ref<Platform::Label>> numUILabelList;
    std::vector<Platform::Ref<Platform::Sprite>> giftUISpriteList;
    std::vector<std::string> giftSpriteList;  // by gift type
    Platform::Ref<Platform::Label> coinCountUILabel;  // the count-up figure, when the scene has one
    Platform::Ref<Platform::GameObject> coinCountRow;  // shown on a coin day, holding that figure

    // ---- state
    float timer = 1;
    bool loginFlg = false;
    float dummyCoin = 0;
    bool countFlg = false;
    bool finalFlg = false;
    float finaltimer = 0;
    bool countOnOpen = false;  // today's gift is coins: the figure counts up once the egg opens

    void OnFirstFrame() override;
    void OnFrame() override;
    const Platform::MethodTable* Methods() const override;

    // Waits, then asks the server for its time and judges the day; not while a tutorial runs or
    // the update prompt is open. No answer, no judgement.
    void LoginBonusCheck(float wait);
    // Judges one server time; true when it was a bonus day and the gift was saved.
    bool Login(const Platform::DateTime& today);
    // Ends the first-run tutorial and judges the day a second later.
    void TutorialLogin();
    // The dialog's close.
    void LoginBonusClose();
    void CountStart() { countFlg = true; }
    void GetSend(int /*type*/, int /*c*/) {}
    void UseSend(int /*type*/, int /*c*/) {}
#ifdef VQ_DEVELOPER_BUILD
    void DebugLogin();
#endif

    // Whole days from the midnight of the stored day to `today`, cut towards zero.
    static long long DaysSince(int year, int month, int day, const Platform::DateTime& today);
    static std::string ItemName(GiftType type, bool japanese);

private:
    Platform::Routine CheckRoutine(float wait);
    void ShowIcons();
};
