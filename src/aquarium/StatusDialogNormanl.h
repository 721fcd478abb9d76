/*
 * Declares the dialog that is bound to one fish at a time through aquariumFish, with the widgets
 * of its pages held as Refs that may be empty. Prices and animation values are kept here between
 * frames: Update and GaugeCheck refresh them, and the button handlers charge the prices as they
 * stand. Initialize comes before the dialog is shown, and FoodDialogSet before the second food
 * gauge is relied on.
 */
#pragma once
#include <string>
#include <vector>

#include "platform/Object.h"
#include "platform/Widgets.h"

class AquariumFish;
class AquariumManager;
class StatusManager;

// The status dialog of one tank fish: growth and food gauges, feeding, finishing the growth,
// release and listing at the stall. It reads its fish live every frame.
class StatusDialogNormanl : public Platform::Behaviour {
public:
    using Marks = std::vector<Platform::Ref<Platform::GameObject>>;

    // Both silver-food values are starting values only; Update overwrites them with one shared
    // number once a fish is bound.
    int FoodPrice1 = 100;
    int FoodPlusPoint1 = 15;
    // The golden food keeps its fixed rate: 1 golden fish buys 1000 points.
    int FoodPrice2 = 1;
    int FoodPlusPoint2 = 1000;
    int shortTicketNum = 1;
    int shortAsset1Num = 1;

    Platform::Ref<StatusManager> statusManager;
    Platform::Ref<AquariumManager> aquariumManager;
    Platform::Ref<AquariumFish> aquariumFish;

    Platform::Ref<Platform::Sprite> fishUISprite;
    Platform::Ref<Platform::Label> fishNameUILabel;
    // In each list, entry k is lit for rank k + 1, so entry 0 marks the top rank.
    Marks rankObjectList, rankObject2List, rankObject3List, rankObject4List, rankObject5List;
    Platform::Ref<Platform::Sprite> growthGaugeUISprite, growthGauge2UISprite, foodGaugeUISprite, foodGauge2UISprite;
    Platform::Ref<Platform::Label> growthGaugeUILabel, growthGauge2UILabel, foodGaugeUILabel, foodGauge2UILabel;
    Platform::Ref<Platform::GameObject> sellButton, sellEffect, timeButton;
    Platform::Ref<Platform::GameObject> foodButtonGuarud;
    std::vector<Platform::Ref<Platform::GameObject>> innerFoodButtonGuarudList;

    Platform::Ref<Platform::GameObject> shortDialog, timerShortOK;
    Platform::Ref<Platform::Label> shortTicketUILabel, shortAssetUILabel, shortFishNameUILabel;
    Platform::Ref<Platform::Sprite> shortFishUISprite;

    Platform::Ref<Platform::GameObject> sellDialog, sellMaxMessage;
    Platform::Ref<Platform::Sprite> fish2UISprite;
    Platform::Ref<Platform::Label> fishName2UILabel;

    Platform::Ref<Platform::GameObject> goodbyeDialog;
    Platform::Ref<Platform::Sprite> fish3UISprite, goodbyeGiftUISprite;
    Platform::Ref<Platform::Label> fishName3UILabel, goodbyeGiftUILabel;
    // Set by Initialize from the kind's bye_price.
    int goodbyeGiftNum = 0;
    int goodbyeGiftType = 0;

    std::vector<Platform::Ref<Platform::Label>> foodPriceList;  // 0 silver-fish food, 1 golden-fish food
    // The shown food, the value it runs toward and the scale it is drawn on; addFlg is true while
    // it moves.
    float addNow = 0, addMax = 0, addLastMax = 0;
    bool addFlg = false;
    Platform::Ref<Platform::GameObject> rankUpParticle;
    // The last rank shown; a difference at the end of the animation plays rankUpParticle.
    int oldRank = 4;

    const Platform::MethodTable* Methods() const override;

    void Initialize(AquariumFish* af, const std::string& spriteString, const std::string& nameString, int shortTicketNum,
                    int shortTicketAsset);
    void OnFrame() override { Update(); }
    void Update();
    void GaugeCheck();
    void FoodDialogSet();
    void FoodButton(int foodType);
    void FoodSet(int num);
    void FoodUp();
    void ShortTicketButton();
    void ShortAssetButton();
    void GoodbyeButton();
    void GoodbyeButton2();
    void SendSellButton();
    // False when there is no grown fish of a known kind or no free stall row.
    bool SellFishSetJudge();
    void RankObjectCheck();

    // "hh:mm:ss" (hours beyond a day included) or "mm:ss"; "00:00" once the time is up.
    static std::string CountdownText(float restSeconds);

private:
    void SendShortEvent(int paidWith, int amount, int kind);
    // Expects the caller to have checked and taken the payment already.
    void FinishGrowth(AquariumFish& f, int paidWith, int amount);
};
