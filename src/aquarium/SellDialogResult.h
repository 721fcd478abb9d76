#pragma once
#include <string>
#include <vector>

#include "platform/Object.h"
#include "platform/Widgets.h"

struct Tbl_Aquarium_Sell;

// The result dialog: pays a sold stall row once, empties it and counts the amounts up.
class SellDialogResult : public Platform::Behaviour {
public:
    static constexpr float Rank3Correct = 1.3f;
    static constexpr float Rank2Correct = 1.8f;
    static constexpr float Rank1Correct = 2.4f;

    int tblAquariumSell = 0;  // _id of the row being paid
    Platform::Ref<Platform::Sprite> fishUISprite;
    Platform::Ref<Platform::Label> fishNameUILabel;
    std::vector<Platform::Ref<Platform::GameObject>> rankObjectList;
    int getCoin = 0, getAsset1 = 0, getAsset2 = 0;
    float getCoinNow = 0, getAsset1Now = 0, getAsset2Now = 0;
    Platform::Ref<Platform::Label> getCoinUILabel, getAsset1UILabel, getAsset2UILabel;
    float startTime = 1;
    int shownRank = 4;  // the rank paid, kept after the row is emptied

    void Initialize(Tbl_Aquarium_Sell& tas, const std::string& spriteString, const std::string& fishName, int gCoin,
                    int gAsset1, int gAsset2);
    void OnFrame() override;
    // amount x multiplier of the rank, in single precision, truncated.
    static int Multiply(int amount, int rank);
    // One frame of the roll toward `target`: gap / k + 1.
    static float CountUp(float shown, int target, float k);

private:
    void RankMarks();
};
