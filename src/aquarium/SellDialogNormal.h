#pragma once
#include <string>
#include <vector>

#include "platform/Object.h"
#include "platform/Widgets.h"

class SellManager;
struct Tbl_Aquarium_Sell;

// The shortening dialog: finishes a sale still running, for a time ticket or golden fish.
class SellDialogNormal : public Platform::Behaviour {
public:
    // _id of the stall row the dialog acts on (the last Initialize wins); read live.
    static inline int tblAquariumSell = 0;

    Platform::Ref<Platform::Sprite> fishUISprite;
    Platform::Ref<Platform::Label> fishNameUILabel;
    int shortTicketNum = 1;
    int shortAssetNum = 1;
    Platform::Ref<Platform::Label> shortTicketUILabel, shortAssetUILabel;
    std::vector<Platform::Ref<Platform::GameObject>> rankObjectList;
    Platform::Ref<SellManager> sellManager;

    const Platform::MethodTable* Methods() const override;
    void Initialize(const Tbl_Aquarium_Sell& tas, const std::string& spriteString, const std::string& fishName,
                    int shortTicketNum, int shortTicketAsset);
    static Tbl_Aquarium_Sell* Row();
    void OnFrame() override;
    void ShortTicketButton();
    void ShortAssetButton();

private:
    void Finish(int paidWith, int amount);
};
