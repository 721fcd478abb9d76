#pragma once
// The user-database holder: owns the connection to the player's database file and offers
// per table a read, an insert-if-missing, the updates, an emptying and a transferred-row
// insert. It also runs the schema upgrade. The first instance lives for the whole run and
// registers itself in UserSave::oRMAccess.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/FrameworkTables.h"
#include "data/UserTables.h"
#include "framework/PrefProperty.h"
#include "platform/Clock.h"
#include "platform/Object.h"

namespace Platform { class SqliteConnection; }

class ORMAccess : public Platform::Behaviour {
public:
    static inline bool objCreated = false;
    static constexpr const char* FirstSaveDataCopySave = "FirstSaveDataCopySave";
    // Current schema version of the user database.
    static constexpr int DBverData = 5;
    static inline const PrefInt DBver_Data{"DBver_Data"};
    // Set to 1 at every master-data load; nothing reads it.
    static inline const PrefInt FirstSaveDataCopy{FirstSaveDataCopySave};

    // The framework tables' codes.
    enum class CategoryType : int {
        Cat = 1, Bed = 2, Bowl = 3, Board = 4, Floor = 5, Curtain = 6, Food = 7,
        Wall = 8, Window = 9, Mat = 10, Dangle = 11, Toy = 12, Max = 13,
    };
    enum class UseFlagType : int { Sell = -5, CouplingEnd = -4, Coupling = -3, Waiting = -2, Get = -1, Cage1 = 0 };

    // Configuration of the holder object: the file under DatabaseFolder().
    std::string databaseName = "UserDatabase.db";
    // The connection; while it is missing every operation does nothing.
    std::unique_ptr<Platform::SqliteConnection> dbManager;

    ORMAccess();
    ~ORMAccess() override;

    // First instance: survives scene loads, opens the database and registers in UserSave.
    void OnCreated() override;

    // The local time now as a row's time stamp ("yyyyMMddHHmmss").
    static std::string Now();
    static std::string Stamp(const Platform::DateTime& d);
    // <data root>/databases
    static std::string DatabaseFolder();
    std::string DatabasePath() const;
    // Opens (or creates) the database file with the six older tables and the framework
    // tables in place. A file that fails its check is kept aside under a new name and a new
    // one is started with every row that still reads. False (and no connection) when nothing
    // can be opened.
    bool OpenDatabase();
    bool OpenDatabase(const std::string& path);

    // Schema upgrade to DBverData.
    void TblItemAddNew();
    void TblItemAdd();
    void CreateTblCreateAquariumFish();
    void CreateTblCreateAquariumSell();
    void CreateTblNewFishPicture();
    void CreateTblNewDogPicture();
    void CreateTblNewUser2();
    void CreateTblExAchieve();
    void CreateTblExWool();
    void CreateTblExNewFishPicture();
    void CreateTblPurchaseGranted();
    void CreateTblPresentGranted();
    // The tables the upgrade adds when they are missing, in the order it adds them.
    struct UpgradeTable {
        const char* name;
        void (ORMAccess::*create)();
    };
    static const std::vector<UpgradeTable>& UpgradeTables();
    // Whether the table is there; false (logged) when that cannot be read either.
    bool HasTable(const std::string& table);

    // Purchases granted, by the store's transaction id.
    bool IsPurchaseGranted(const std::string& transactionId);
    void InsertPurchaseGranted(const std::string& transactionId, const std::string& productId);
    // Presents granted on this device, by the present server's id.
    bool IsPresentGranted(int presentId);
    void InsertPresentGranted(int presentId);

    // Reads: every row in stored order.
    std::vector<Tbl_User> GetUser();
    std::vector<Tbl_User_Wool> GetUserWool();
    std::vector<Tbl_User_Sheep> GetUserSheep();
    std::vector<Tbl_User_Dog> GetUserDog();
    std::vector<Tbl_User_Items> GetUserItems();
    std::vector<Tbl_User_Achieve> GetUserAchieve();
    std::vector<Tbl_Aquarium_Fish> GetAquariumFish();
    std::vector<Tbl_Aquarium_Sell> GetAquariumSell();
    std::vector<Tbl_New_Dog_Picture> GetNewDogPicture();
    std::vector<Tbl_New_Fish_Picture> GetNewFishPicture();
    std::vector<Tbl_New_User_2> GetNewUser2();
    std::vector<Tbl_Ex_Achieve> GetExAchieve();
    std::vector<Tbl_Ex_Wool> GetExWool();
    std::vector<Tbl_Ex_New_Fish_Picture> GetExNewFishPicture();

    // Inserts of a row with its defaults, only when it is missing.
    void InsertUser();
    void InsertUserWool(int i);
    void InsertUserSheep(int i);
    void InsertUserDog(int love);
    // The row as written; none when nothing was written (no database, or the id is taken).
    std::optional<Tbl_User_Items> InsertUserItems(int _id, int category_id, int item_id,
                                                  const std::string& user_item_name, int position_x, int position_y,
                                                  int item_param01);
    void InsertUserAchieve(int _id, int type_id, int is_clear, int is_lock);
    void InsertAquariumFish(int i);
    void InsertAquariumSell(int i);
    void InsertTblNewDogPicture(int i);
    void InsertTblNewFishPicture(int i);
    void InsertTblNewUser2(int i);
    void InsertExAchieve(int _id, int type_id, int is_clear, int is_lock);
    void InsertExWool(int i);
    void InsertTblExNewFishPicture(int i);

    // Updates.
    void UpdateUser(int coin, int growthRest, int growthMax, int growthType, int fishPlusCount, int hasetGrowthHave,
                    int superGrowthHave, int feverGrowthHave, int dogBoneHave, int dogBoneRest, int feverRest,
                    int fishKind, int playTime);
    void UpdateUserWool(int fishType);
    void UpdateUserSheep(int typeId, int positionX, int positionY, const Platform::DateTime& dateTime, int growRest,
                         int growMax, int growing, int sheardCount, int id);
    void UpdateUserDog(const std::string& dog_name, int position_x, int position_y, int aizyuo_do, int stroked_count);
    void UpdateUserItemsOn(int category_id, int item_id, int position_x, int position_y, int item_param01);
    void UpdateUserItemsOff(int category_id, int item_id, int position_x, int position_y, int item_param01);
    void UpdateUserDecorationOff(int category_id, int item_id, int position_x, int position_y, int item_param01);
    void UpdateUserAchieve(int _id, int type_id, int is_clear, int is_lock);
    void UpdateUserAchieveItems(int _id, int type_id, int is_clear, int is_lock, int subType);
    void UpdateAquariumFish(int typeId, int positionX, int positionY, const Platform::DateTime& dateTime, int growRest,
                            int growMax, int growing, int sheardCount, const std::string& scale_z, int rank,
                            int time_hung, int time_hung_max, int food_type, int medicine_type, int other,
                            int food_now, int food_max, int id);
    void UpdateAquariumSell(int typeId, int time_to_sell, int time_to_sell_max, int rank, int price, int price_type,
                            int sell_count, int status, int id);
    void UpdateNewDogPicture(const Tbl_New_Dog_Picture& data);
    void UpdateNewFishPicture(const Tbl_New_Fish_Picture& data);
    void UpdateNewUser2(const Tbl_New_User_2& data);
    void UpdateExAchieve(int _id, int type_id, int is_clear, int is_lock);
    void UpdateExWool(int fishType);
    void UpdateExWoolReset(int fishType, int shearedCount);
    void UpdateExNewFishPicture(const Tbl_Ex_New_Fish_Picture& data);

    // Emptying, for the account transfer.
    void DeleteUser();
    void DeleteWool();
    void DeleteSheep();
    void DeleteDog();
    void DeleteItems();
    void DeleteAchieve();
    void DeleteAquariumFishAll();
    void DeleteAquariumSell();
    void DeleteTblNewDogPicture();
    void DeleteTblNewFishPicture();
    void DeleteTblNewUser2();
    void DeleteExAchieve();
    void DeleteExWool();
    void DeleteTblExNewFishPicture();

    // Transferred rows: written with all their columns when no row has their _id.
    void TakeoverUser(const Tbl_User& data);
    void TakeoverWool(const Tbl_User_Wool& data);
    void TakeoverSheep(const Tbl_User_Sheep& data);
    void TakeoverDog(const Tbl_User_Dog& data);
    void TakeoverItems(const Tbl_User_Items& data);
    void TakeoverAchieve(const Tbl_User_Achieve& data);
    void TakeoverAquariumFish(const Tbl_Aquarium_Fish& data);
    void TakeoverAquariumSell(const Tbl_Aquarium_Sell& data);
    void TakeoverTblNewDogPicture(const Tbl_New_Dog_Picture& data);
    void TakeoverTblNewFishPicture(const Tbl_New_Fish_Picture& data);
    void TakeoverTblNewUser2(const Tbl_New_User_2& data);
    void TakeoverExAchieve(const Tbl_Ex_Achieve& data);
    void TakeoverExWool(const Tbl_Ex_Wool& data);
    void TakeoverTblExNewFishPicture(const Tbl_Ex_New_Fish_Picture& data);

    // The framework's template tables.
    Tbl_Stage GetStage(int gamemode, int stageid);
    std::vector<Tbl_Stage> GetStageList(int gamemode);
    void UpdateStage(int gamemode, int stage, int stagestatus);
    void DeleteStage();
    void DeleteStageType(int gamemode);
    std::vector<Tbl_Data_Int> GetDataInt();
    Tbl_Data_Int GetDataInt(int id);
    void UpdateDataInt2(int id, int data);
    void InsertDataInt2(int id, int data);
    std::vector<Tbl_Data_Str> GetDataStr();
    Tbl_Data_Str GetDataStr(int id);
    void UpdateDataStr2(int id, const std::string& data);
    void InsertDataStr2(int id, const std::string& data);
    std::vector<Tbl_Score> GetDataScore();
    void UpdateDataScore(int score);
    int InsertDataItem(CategoryType category, int itemNo, int state01, int state02, int identityNo, int state04,
                       int state05, UseFlagType useFlag);
    void UpdateDataItem(CategoryType category, int catNo, int identityNo, UseFlagType useFlag);
    int AddDataState(CategoryType category, int itemNo, int identityNo, int stateNo, int value);
    void UpdateDataState(CategoryType category, int itemNo, int identityNo, int stateNo, int value);
    void UpdateName(CategoryType category, int itemNo, int identityNo, const std::string& name);
    void UpdateRestTime(CategoryType category, int itemNo, int identityNo, int restTime, UseFlagType useFlag);
    std::vector<Tbl_User_Item> GetDataItemList(CategoryType category);
    std::vector<Tbl_User_Item> GetDataItemList(CategoryType category, UseFlagType useFlag);
    int GetDataItemOneId(CategoryType category, UseFlagType useFlag);
    std::optional<Tbl_User_Item> GetDataItemOne(CategoryType category, int catNo, int identityNo);
    std::optional<std::vector<Tbl_User_Item>> GetDataItemList(CategoryType category, int catNo);
    void DeleteUserItem();
    void CreateTblCreateStage();

private:
    template <class Row> std::vector<Row> ReadAll();
    template <class Row> bool HasRow(int id);
    template <class Row> bool HasAnyRow();
    template <class Row> void EmptyIfRowOne();
    template <class Row> void InsertRow(const Row& row);
    template <class Row> void TakeoverRow(const Row& row, bool check = true);
    // Inserts a row with this _id, filled by `fill` and stamped now, unless one has it.
    template <class Row, class Fill> void InsertIfMissing(int id, Fill fill);
    // Adds one to sheard_count of the row with this _id, when there is one.
    template <class Row> void AddOneSheared(int id, const char* updateSql);
    void CreateTable(const char* sql);
    // After a damaged file was set aside: its readable rows into the new database.
    void CopyReadableRows(const std::string& damagedPath);
    void CreateBaseTables();
};
