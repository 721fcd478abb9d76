#pragma once
// The player's state for the whole run: one list per user table, the status values, and the
// preference-backed values. Initialize loads everything; the save operations write it back,
// each in one transaction. While StatusCoin is -1 nothing is loaded and the player record,
// slots and dog are never written.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/ORMAccess.h"
#include "data/UserTables.h"
#include "framework/PrefProperty.h"
#include "platform/Math.h"
#include "platform/Object.h"

class Fish;
class AquariumFish;
namespace Platform { class SqliteTransaction; }

class UserSave {
public:
    // The user-database holder, set by the holder itself.
    static inline Platform::Ref<ORMAccess> oRMAccess;

    // One list per table; replaced whenever its table is read again.
    static inline std::vector<Tbl_User> UserList;
    static inline std::vector<Tbl_User_Wool> UserWoolList;   // index = kind - 200
    static inline std::vector<Tbl_User_Sheep> UserSheepList;
    static inline std::vector<Tbl_User_Dog> UserDogList;
    static inline std::vector<Tbl_User_Items> UserItemsList;
    static inline std::vector<Tbl_User_Achieve> UserAchieveList;
    static inline std::vector<Tbl_Aquarium_Fish> UserAquariumFishList;
    static inline std::vector<Tbl_Aquarium_Sell> UserAquariumSellList;
    static inline std::vector<Tbl_New_Dog_Picture> UserNewDogPictureList;
    static inline std::vector<Tbl_New_Fish_Picture> UserNewFishPictureList;
    static inline std::vector<Tbl_New_User_2> NewUser2List;  // element 0: the currency record
    static inline std::vector<Tbl_Ex_Achieve> ExAchieveList;
    static inline std::vector<Tbl_Ex_Wool> ExWoolList;       // index = kind - 10200
    static inline std::vector<Tbl_Ex_New_Fish_Picture> ExNewFishPictureList;

    // Status values, with their values before the first load.
    static inline int StatusCoin = -1;  // -1: not loaded
    static inline float StatusFishFoodGauge = 600;
    static inline float StatusFishFoodGaugeMax = 600;
    static inline int StatusFishFoodType = 1;
    static inline int StatusFishMaxBuy = 0;
    static inline int StatusConsumeItemHasteGrowthHave = 1;
    static inline int StatusConsumeItemSuperGrowthHave = 1;
    static inline int StatusConsumeItemFeverGrowthHave = 1;
    static inline int StatusConsumeItemDogsBoneHave = 1;
    static inline float StatusConsumeItemDogsBoneTime = 0;
    static inline float StatusConsumeItemFeverGrowthTime = 0;
    static inline float StatusConsumeItemRareFeverGrowthTime = 0;
    static inline int StatusFishKind = 0;
    static inline float StatusPlayTime = 0;
    static inline std::string LastLoginTime = "201601020304";
    static inline std::string InstallTime = "201601020304";
    static inline int TotalFishShear = 0;
    static inline std::string DogName;
    static inline float DogLove = 0;
    static inline int DogStroke = 0;
    static inline Platform::Vector3 DogPosition{};
    static inline float NewTotalPlayTimeNow = 0;

    static constexpr float FixDogLoveMax = 28800;
    static constexpr float FixFishGrowthTimeMax = 850;
    static constexpr float FixCatTimeMax = 300;
    static constexpr float FixFeverMax = 20;
    static constexpr float FixRareFeverMax = 27;
    static constexpr float FixDogBoneTimeMax = 259200;

    // Live preference keys.
    static inline const PrefString OldGenerateId{"OldGenerateIdSave"};
    static inline const PrefInt RouletteCount{"RouletteCountSave"};
    static inline const PrefInt RouletteWatchLimit{"RouletteWatchLimitSave"};
    static inline const PrefString RouletteTime{"RouletteTimeSave"};
    static inline const PrefInt TutorialAquariumStatus{"TutorialAquariumStatusSave"};
    static inline const PrefInt AquariumSort{"AquariumSortSave"};
    static inline const PrefInt SellSort{"SellSortSave"};
    static inline const PrefInt SoundVolume{"SoundVolumeSave"};  // 0 on, 1 muted
    static inline const PrefInt ShopFirstOpen{"ShopFirstOpenSave"};
    static inline const PrefInt BonusEffect{"BonusEffectSave"};
    static inline const PrefString PauseTime{"PauseTimeSave"};
    static inline const PrefInt KeyFishFoodNotice{"KeyFishFoodNoticeSave"};  // notices: 0 on, 1 off
    static inline const PrefInt KeyDogLoveNotice{"KeyDogLoveNoticeSave"};
    static inline const PrefInt KeyFishGrowthNotice{"KeyFishGrowthNoticeSave"};
    static inline const PrefInt KeyAquariumFishNotice{"KeyAquariumFishNoticeSave"};
    static inline const PrefInt KeyAquariumSellNotice{"KeyAquariumSellNoticeSave"};
    static inline const PrefInt ExAchieveFirstIcon{"ExAchieveFirstIconSave"};
    static inline const PrefInt PictureBookFirstOpen{"PictureBookFirstOpenSave"};
    // Read once at the end of Initialize; its value is not used.
    static inline const PrefInt DataResetFishCatch{"DataResetFishCatchSave"};

    // Seed keys: read only when the row they seed is created.
    static inline const PrefInt NewTotalPlayTime{"NewTotalPlayTimeSave"};
    static inline const PrefString LastCatAttackTime{"LastCatAttackTimeSave"};
    static inline const PrefInt DogFoodCount{"DogFoodCountSave"};
    static inline const PrefFloat StatusConsumeItemRareFeverGrowthTimeKey{"StatusConsumeItemRareFeverGrowthTimeSave"};
    static inline const PrefInt StatusConsumeItemRareFeverGrowthHave{"StatusConsumeItemRareFeverGrowthHaveSave"};
    static inline const PrefInt StatusConsumeItemHighQualityGrowthHave{"StatusConsumeItemHighQualityGrowthHaveSave"};
    static inline const PrefInt StatusAsset1{"StatusAsset1Save"};
    static inline const PrefInt StatusAsset2{"StatusAsset2Save"};
    static inline const PrefInt StatusTimeTicket{"StatusTimeTicketSave"};
    static inline const PrefInt StatusAquariumMaxBuy{"StatusAquariumMaxBuySave"};
    static inline const PrefInt StatusSellMaxBuy{"StatusSellMaxBuySave"};
    // "AquariumFishCountSave" and "SellFishCountSave" followed by the row number in decimal.
    static int AquariumFishCountLoad(int n);
    static int SellFishCountLoad(int n);
    static void AquariumFishCountRecord(int n, int value);
    static void SellFishCountRecord(int n, int value);

    // A group of saves written as one transaction: the pond's pause save wraps its calls in
    // one scope, so a kill in the middle leaves the previous save whole. Scopes nest; a save
    // inside that fails makes the whole group roll back.
    class SaveScope {
    public:
        SaveScope();
        ~SaveScope();
        SaveScope(const SaveScope&) = delete;
        SaveScope& operator=(const SaveScope&) = delete;
        // False when the group was not written (the failure is logged and reported); never throws.
        bool Commit();

    private:
        // Gone when the database closed under an open scope (a teardown): the scope then ends
        // without touching the freed connection.
        Platform::Ref<ORMAccess> db_;
        std::unique_ptr<Platform::SqliteTransaction> tx_;
        bool failed_ = false;
    };

    // Every list and status value back to its value at program start, no holder registered.
    static void Reset();

    // From the commit of an installed account transfer until the next Initialize every save is
    // refused with a log line, so the state still in memory cannot overwrite the installed one.
    static inline bool SavesHeld = false;
    // True (and one log line) while saves are held.
    static bool SaveRefused(const char* what);

    // Loading. A storage failure is logged and reported (StorageStatus), the state stays
    // unloaded, and the game goes on; so do the saves, which then write nothing.
    static void Initialize();
    static bool IsDataBaseHave();
    static void LoadUser();
    static void LoadDog();
    static void LoadItems();
    static void LoadAchieve();
    static void LoadExAchieve();
    static std::optional<std::vector<Tbl_User_Sheep>> LoadFishList();
    static std::optional<std::vector<Tbl_Aquarium_Fish>> LoadAquariumFishList();
    static std::optional<std::vector<Tbl_Aquarium_Sell>> LoadAquariumSellList();
    static std::optional<std::vector<Tbl_New_Dog_Picture>> LoadNewDogPictureList();
    static std::optional<std::vector<Tbl_New_Fish_Picture>> LoadNewFishPictureList();
    static std::optional<std::vector<Tbl_Ex_New_Fish_Picture>> LoadExNewFishPictureList();
    static std::optional<std::vector<Tbl_New_User_2>> LoadNewUser2List();
    static int DataResetFishCatchUser();

    // Saving and changing rows.
    static void SaveUserAll();
    static void SaveFish(const Fish& fish);
    static void SaveDog();
    static void SaveAquariumFish(const AquariumFish& fish);
    static void SaveAquariumSell(const Tbl_Aquarium_Sell& sell);
    static void SaveNewDogPicture(const Tbl_New_Dog_Picture& data);
    static void SaveNewFishPicture(const Tbl_New_Fish_Picture& data);
    static void SaveExNewFishPicture(const Tbl_Ex_New_Fish_Picture& data);
    static void SaveNewUser2(const Tbl_New_User_2& data);
    static void SaveAchieve(int type, int num);
    static void SaveAchieve2(int type, int num, int subType);
    static void SaveExAchieve(int type, int num);
    static void UpdateFishPicture(int bigNumber);
    static void BuyItems(int categoryType, int categoryNumber);
    static void UpdateItemUseOn(int categoryId, int itemId, int posX, int posY);
    static void UpdateItemUseOff(int categoryId, int itemId, int posX, int posY);
    static void UpdateDecorationOff(int categoryId, int itemId, int posX, int posY);
    static void PictureSave() {}

    // Queries on the loaded lists.
    static int MyHouseType();
    static int MyWaterFilterType();
    static int MyPumpType();
    static int MyFishKind();

    // Ahead of an account transfer, in memory only.
    static void TakeoverSelect();
    static void TakeoverFish(const Fish& fish);

    // Stored precision: whole numbers, truncated toward zero.
    static int Truncate(float value);
    // A float as text in the default number format ("1", "0.85").
    static std::string FloatText(float value);

private:
    static void LoadAll();
    static bool TablePresent(const char* table);
    static bool Loaded();
    static ORMAccess& Db() { return *oRMAccess.Get(); }
    static int InUseLevel(int category);
};
