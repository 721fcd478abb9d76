/*
 * Drives the static preference store through set, save and reload, and checks what survives in
 * memory, on disk and in the log. Reload throws away the values in memory and reads the file
 * again, so calling it after a Save proves what was written. Other tests put hand-written text at
 * the store's path first, then check which entries Reload accepts and where the rejected file
 * goes. LogCapture objects are made before the calls whose messages they check.
 */
#include <gtest/gtest.h>

#include <limits>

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
    // The mask strips the file type bits from st_mode; what is left must be read and write for the
    // owner and nothing for group or others.
    EXPECT_EQ(st.st_mode & 0777, 0600);
    EXPECT_FALSE(FileSystem::Exists(PreferenceStore::FilePath() + ".tmp"));
}

TEST_F(Preferences, DamagedFileIsKeptAsideLoggedAndTheStoreStartsEmpty) {
    // In turn: broken syntax, valid JSON that is not an object, an object whose one entry has text
    // for an integer, and bytes that are not JSON. With no good entry left, no new file takes the
    // old one's place.
    for (const char* garbage : {"{not json", "[1,2,3]", "{\"k\":{\"t\":\"i\",\"v\":\"x\"}}", "\x01\x02\xff"}) {
        ASSERT_TRUE(FileSystem::WriteFileAtomic(PreferenceStore::FilePath(), garbage));
        LogCapture logs;
        PreferenceStore::Reload();
        EXPECT_FALSE(PreferenceStore::HasKey("k")) << garbage;
        EXPECT_TRUE(logs.Contains("damaged")) << garbage;
        EXPECT_FALSE(FileSystem::Exists(PreferenceStore::FilePath())) << garbage;
        bool kept = false;
        // Files set aside in earlier rounds are still in the folder, so a matching name is not
        // enough: one must hold exactly this round's bytes.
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

TEST_F(Preferences, ABadEntryIsDroppedAndTheOthersAreKept) {
    // The bad numbers fail by range: 2147483648 is one above the largest 32-bit int, and 1e300 is
    // a finite double but far above float's limit of about 3.4e38.
    const std::string text = R"({
        "GenerateId": {"t": "s", "v": "server-issued-id"},
        "good_int": {"t": "i", "v": 42},
        "good_float": {"t": "f", "v": 0.5},
        "huge_int": {"t": "i", "v": 99999999999999999999},
        "wide_int": {"t": "i", "v": 2147483648},
        "float_as_int": {"t": "i", "v": 1.5e300},
        "null_float": {"t": "f", "v": null},
        "huge_float": {"t": "f", "v": 1e300},
        "text_int": {"t": "i", "v": "x"},
        "no_value": {"t": "s"},
        "odd_type": {"t": "q", "v": 1},
        "plain": 7
    })";
    ASSERT_TRUE(FileSystem::WriteFileAtomic(PreferenceStore::FilePath(), text));
    LogCapture logs;
    PreferenceStore::Reload();
    EXPECT_EQ(PreferenceStore::GetString("GenerateId"), "server-issued-id");
    EXPECT_EQ(PreferenceStore::GetInt("good_int"), 42);
    EXPECT_EQ(PreferenceStore::GetFloat("good_float"), 0.5f);
    for (const char* bad : {"huge_int", "wide_int", "float_as_int", "null_float", "huge_float", "text_int", "no_value",
                            "odd_type", "plain"}) {
        EXPECT_FALSE(PreferenceStore::HasKey(bad)) << bad;
        EXPECT_TRUE(logs.Contains(std::string("bad entry \"") + bad + "\" dropped")) << bad;
    }
    // The damaged file is kept aside, and what was kept is on the disk already.
    bool aside = false;
    for (auto& name : FileSystem::List(dataDir)) aside = aside || name.find("preferences.json.damaged-") == 0;
    EXPECT_TRUE(aside);
    // No Save was called, so this second read finds the good entries only because the first Reload
    // wrote them back.
    PreferenceStore::Reload();
    EXPECT_EQ(PreferenceStore::GetString("GenerateId"), "server-issued-id");
    EXPECT_EQ(PreferenceStore::GetInt("good_int"), 42);
}

TEST_F(Preferences, ANumberThatIsNotFiniteIsNeverStored) {
    PreferenceStore::SetFloat("f", 1.25f);
    LogCapture logs;
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                      -std::numeric_limits<float>::infinity()}) {
        PreferenceStore::SetFloat("f", bad);
        PreferenceStore::SetFloat("new", bad);
        EXPECT_EQ(PreferenceStore::GetFloat("f"), 1.25f);
        EXPECT_FALSE(PreferenceStore::HasKey("new"));
    }
    // Three bad values, each set on two keys, give six refusals.
    EXPECT_EQ(logs.Count("not a finite number"), 6);
    PreferenceStore::SetString("id", "kept");
    ASSERT_TRUE(PreferenceStore::Save());
    // JSON has no form for NaN or infinity, so one that slipped in could spoil the file and take
    // the good "id" entry with it.
    LogCapture reread;
    PreferenceStore::Reload();
    EXPECT_FALSE(reread.Contains("damaged"));
    EXPECT_EQ(PreferenceStore::GetString("id"), "kept");
}
