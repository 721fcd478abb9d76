#pragma once
// The master-database holder: keeps the working copy of the shipped master database up to date
// and answers read-only queries. The first instance lives for the whole run.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/MasterTables.h"
#include "platform/Object.h"

namespace Platform { class SqliteConnection; }

class ORMAccessMst : public Platform::Behaviour {
public:
    // Raised whenever assets/master/ changes, so existing installs copy the new file. The
    // build checks it: the content hash of the sources that this version ships is recorded
    // here and in cmake/MasterDataVersions.txt.
    static constexpr int DBver = 18;
    static constexpr const char* DBverMasterHash = "fc8db19723b6ef7b61d6f987f83e42c74feda0458a623e028fb4b0ae1bf6e538";
    static constexpr const char* FileUnit = ".bytes";
    static constexpr const char* DBVerKey = "DBVer";
    // The shipped master database in the asset folder: <AssetRoot>/<name>.db.
    static constexpr const char* DefaultAssetName = "master";

    static inline bool objCreated = false;

    ORMAccessMst();
    explicit ORMAccessMst(std::string assetName);
    ~ORMAccessMst() override;

    void OnCreated() override;

    // Where the shipped file and the working copy live.
    std::string AssetPath() const;
    std::string WorkingCopyPath() const;
    // <data root>/databases: the folder of both databases' working files.
    static std::string DatabaseFolder();

    // Writes the bytes to path through a temporary file and a rename, so a failed or interrupted
    // copy leaves the previous file whole. Logs and returns false on failure.
    static bool FileCopy(const std::string& path, const std::string& bytes);

    std::vector<Mst_Fish> GetMstFish();
    std::vector<Mst_Fish> GetMstExFish();
    std::vector<Mst_Aquarium_Fish> GetMstAquariumFish();
    std::vector<Mst_Aquarium_Fish> GetMstExAquariumFish();
    std::vector<Mst_Sell> GetMstSell();
    std::vector<Mst_Doghouse> GetMstDogHouse();
    std::vector<Mst_Water_Filter> GetMstWaterFilter();
    std::vector<Mst_Pomp> GetMstPomp();
    std::vector<Mst_Decoration> GetMstDecoration();
    std::vector<Mst_Ex_Decoration> GetMstExDecoration();
    std::vector<Mst_Aquarium_Decoration> GetMstAquariumDecoration();
    std::vector<Mst_Cat> GetMstCatAll();
    std::vector<Mst_Level> GetMstLevelAll();
    Mst_Cat GetMstCat(int catid);
    std::optional<Mst_Level> GetMstLevel(int level);
    std::vector<Mst_Cat> GetMstCatStageCondition();
    std::optional<Mst_Cat> GetMstCatStageCondition(int stageNo);
    std::vector<Mst_Cat> GetMstCatStageConditionAll(int stageNo);

    // The open connection to the working copy, or none.
    Platform::SqliteConnection* Connection() const { return dbManager.get(); }

private:
    template <class Row> std::vector<Row> QueryList(const std::string& sql);
    template <class Row> std::optional<Row> QueryFirst(const std::string& sql, const std::vector<Platform::FieldValue>& values);
    void UpdateWorkingCopy();
    bool WorkingCopySound() const;
    bool WorkingCopyComplete() const;
    void Open();

    std::string database;  // asset name
    std::unique_ptr<Platform::SqliteConnection> dbManager;
};
