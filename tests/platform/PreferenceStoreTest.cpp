#include <gtest/gtest.h>

#include <sys/stat.h>

#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "support/EngineFixture.h"

using namespace Platform;

class Preferences : public vqtest::EngineTest {};

TEST_F(Preferences, AbsentKeysReadDefaultsAndSetsAreKeptOnlyAfterSave) {
    EXPECT_EQ(PreferenceStore::GetInt("none"), 0);
    EXPECT_EQ(PreferenceStore::GetFloat("none"), 0.0f);
    EXPECT_EQ(PreferenceStore::GetString("none"), "");
    PreferenceStore::SetInt("i", 7);
    PreferenceStore::SetFloat("f", 2.5f);
    PreferenceStore::SetString("s", "金魚");
    PreferenceStore::Reload();  // nothing was saved
    EXPECT_FALSE(PreferenceStore::HasKey("i"));
    PreferenceStore::SetInt("i", 7);
    PreferenceStore::SetFloat("f", 2.5f);
    PreferenceStore::SetString("s", "金魚");
    ASSERT_TRUE(PreferenceStore::Save());
    PreferenceStore::Reload();
    EXPECT_EQ(PreferenceStore::GetInt("i"), 7);
    EXPECT_EQ(PreferenceStore::GetFloat("f"), 2.5f);
    EXPECT_EQ(PreferenceStore::GetString("s"), "金魚");
    // A key read as another type gives the default.
    EXPECT_EQ(PreferenceStore::GetInt("s"), 0);
    struct stat st{};
    ASSERT_EQ(::stat(PreferenceStore::FilePath().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600);
    EXPECT_FALSE(FileSystem::Exists(PreferenceStore::FilePath() + ".tmp"));
}

TEST_F(Preferences, DamagedFileIsKeptAsideLoggedAndTheStoreStartsEmpty) {
    for (const char* garbage : {"{not json", "[1,2,3]", "{\"k\":{\"t\":\"i\",\"v\":\"x\"}}", "\x01\x02\xff"}) {
        ASSERT_TRUE(FileSystem::WriteFileAtomic(PreferenceStore::FilePath(), garbage));
        LogCapture logs;
        PreferenceStore::Reload();
        EXPECT_FALSE(PreferenceStore::HasKey("k")) << garbage;
        EXPECT_TRUE(logs.Contains("damaged")) << garbage;
        EXPECT_FALSE(FileSystem::Exists(PreferenceStore::FilePath())) << garbage;
        bool kept = false;
        for (auto& name : FileSystem::List(dataDir))
            if (name.find("preferences.json.damaged-") == 0) {
                auto text = FileSystem::ReadFile(FileSystem::Join(dataDir, name));
                kept = kept || (text && *text == garbage);
            }
        EXPECT_TRUE(kept) << garbage;
        PreferenceStore::SetInt("after", 1);
        EXPECT_TRUE(PreferenceStore::Save());
    }
}
