#pragma once
// The master data for the run: the master lists, the fixed rate tables and the kind lookups.
// Each creation of the component reloads them and then the player state.
#include <vector>

#include "data/MasterTables.h"
#include "platform/Object.h"

class ORMAccessMst;

class MasterSave : public Platform::Behaviour {
public:
    static inline Platform::Ref<ORMAccessMst> oRMAccessMst;

    static inline std::vector<Mst_Fish> MstFishList;
    static inline std::vector<Mst_Fish> MstExFishList;
    static inline std::vector<Mst_Aquarium_Fish> MstAquariumFishList;
    static inline std::vector<Mst_Aquarium_Fish> MstExAquariumFishList;
    static inline std::vector<Mst_Sell> MstSellList;
    static inline std::vector<Mst_Doghouse> MstDogHouseList;
    static inline std::vector<Mst_Water_Filter> MstWaterFilterList;
    static inline std::vector<Mst_Pomp> MstPompList;
    static inline std::vector<Mst_Decoration> MstDecorationList;
    static inline std::vector<Mst_Ex_Decoration> MstExDecorationList;
    static inline std::vector<Mst_Aquarium_Decoration> MstAquariumDecorationList;

    // Kind-lottery weights in per cent: row = water-filter level, column c = kind 202 + c.
    static inline std::vector<std::vector<float>> RareRateListList;
    static inline std::vector<std::vector<float>> RareRateListList2;
    // Ex-kind weights: row k = Ex decoration type k + 1, column c = kind 10200 + c.
    static inline std::vector<std::vector<float>> ExRareRateListList;
    static inline std::vector<std::vector<float>> ExRareRateListList2;
    // Growth-time factor by pump level (one row).
    static inline std::vector<std::vector<float>> PumpSpeedListList;
    // Seconds after the last cat visit before the cat comes, by dog-house level.
    static const std::vector<float> DogHouseAttackTimeArray;
    // Thresholds of the number of cat attacks replayed after an absence.
    static const std::vector<float> CatAttackNumArray;

    void OnCreated() override;
    // The whole scene-load sequence, as the component runs it.
    static void Load();

    static bool IsDataBaseHave();
    static void MasterLoad();
    static void RareRateInitialize();
    static void RareRateInitialize2();
    static void ExRareRateInitialize();
    static void ExRareRateInitialize2();
    static void PumpSpeedRateInitialize();
    static void SaveDataSet();

    static void RareRateListSet(std::vector<float> f) { RareRateListList.push_back(std::move(f)); }
    static void RareRateListSet2(std::vector<float> f) { RareRateListList2.push_back(std::move(f)); }
    static void ExRareRateListSet(std::vector<float> f) { ExRareRateListList.push_back(std::move(f)); }
    static void ExRareRateListSet2(std::vector<float> f) { ExRareRateListList2.push_back(std::move(f)); }
    static void PumpSpeedRateListSet(std::vector<float> f) { PumpSpeedListList.push_back(std::move(f)); }

    // The master rows of a FishKindNumber. A number without a row logs and gives an empty row
    // (callers that must skip unknown kinds ask HasFishMst first).
    static Mst_Fish LoadSelectFishMst(int bigNumber);
    static Mst_Aquarium_Fish LoadSelectAquariumFishMst(int bigNumber);
    static bool HasFishMst(int bigNumber);
    static bool ExJudge(int bigNumber) { return bigNumber > 10199; }
    static int SmallNumber(int bigNumber) { return bigNumber < 10200 ? bigNumber - 200 : bigNumber - 10200; }
};
