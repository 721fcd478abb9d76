/*
 * Tests the device and app queries of Utility by replacing the plugin class they call. Each test
 * first sets what the plugin methods return, then checks the value Utility passes on or the
 * fallback it picks when an answer is empty, of the wrong type or missing. The class handle in AJC
 * is kept between calls, so it must be reset whenever the installed class changes. The remaining
 * tests cover values kept in PreferenceStore.
 */
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

#include "framework/Utility.h"
#include "platform/Plugins.h"
#include "platform/PreferenceStore.h"
#include "platform/UserData.h"
#include "support/EngineFixture.h"

using Platform::PluginArgs;
using Platform::PluginValue;

namespace {

// A UserData plugin whose answers the test sets; a method answering nullopt throws.
class UtilityTest : public vqtest::EngineTest {
protected:
    // The definition found at the start is saved before Install replaces it, so TearDown can put
    // it back.
    void SetUp() override {
        EngineTest::SetUp();
        saved = Platform::Plugins::Definition(Morva::Android::UserData::ClassName());
        Install();
    }
    // Restores the earlier class, or leaves none if there was none, and drops the handle so that
    // later code does not keep using this fixture's class. The installed methods point at this
    // object and must not outlive it.
    void TearDown() override {
        if (saved) Platform::Plugins::Install(Morva::Android::UserData::ClassName(), *saved);
        else Platform::Plugins::Uninstall(Morva::Android::UserData::ClassName());
        Morva::Android::UserData::AJC.reset();
        EngineTest::TearDown();
    }
    // Registers static methods only. All of them share one body that looks up its answer when
    // called, so a test can change an answer with no new Install.
    void Install() {
        Platform::PluginClassDef d;
        d.constructible = false;
        for (const char* m : {"getCountryCode", "getCountryCodeSim", "getDeviceId", "getMacAddress", "getDeviceModel",
                              "getVersionCode", "getVersionName", "getSaveStorageDirectory", "getDatabasesDirectory"}) {
            // The method name is captured as its own string, and this gives access to the current
            // answers and lastArgs.
            d.statics[m] = [this, name = std::string(m)](const PluginArgs& args) -> PluginValue {
                lastArgs = args;
                auto it = answers.find(name);
                // A method with no entry fails just like one set to nullopt, so a test needs to
                // set only the answers it uses.
                if (it == answers.end() || !it->second) throw std::runtime_error("no answer");
                return *it->second;
            };
        }
        Platform::Plugins::Install(Morva::Android::UserData::ClassName(), d);
        Morva::Android::UserData::AJC.reset();
    }
    void Answer(const std::string& method, std::optional<PluginValue> v) { answers[method] = std::move(v); }

    std::map<std::string, std::optional<PluginValue>> answers;
    PluginArgs lastArgs;
    std::optional<Platform::PluginClassDef> saved;
};

} // namespace

TEST_F(UtilityTest, JapaneseIsTheCountryCodeJpInAnyCase) {
    const std::vector<std::pair<std::string, bool>> cases{
        {"JP", true}, {"jp", true}, {"Jp", true}, {"jpn", false}, {"", false}, {"US", false}};
    // "jpn" shows that the whole code must match, not just its first two letters.
    for (const auto& [code, japanese] : cases) {
        Answer("getCountryCode", PluginValue{code});
        EXPECT_EQ(Utility::Japanese(), japanese) << code;
        EXPECT_EQ(Morva::Android::UserData::IsJapanese(), japanese) << code;
        // The code is passed on in the case the plugin gave, although the Japanese check ignores
        // case.
        EXPECT_EQ(Utility::CountryCode(), code);
    }
}

TEST_F(UtilityTest, SimCountryFallsBackToTheDeviceCountry) {
    Answer("getCountryCode", PluginValue{std::string("JP")});
    Answer("getCountryCodeSim", PluginValue{std::string("")});
    // The plain SIM query reports the empty answer as it is; only the call below falls back to the
    // device country.
    EXPECT_EQ(Utility::CountryCodeSim(), "");
    EXPECT_EQ(Utility::CountryCodeSimOrLanguage(), "JP");
    Answer("getCountryCodeSim", PluginValue{std::string("US")});
    EXPECT_EQ(Utility::CountryCodeSimOrLanguage(), "US");  // asked again: nothing is cached
}

TEST_F(UtilityTest, DeviceIdTakesThePluginIdThenTheMacThenTheStoredFallback) {
    Answer("getDeviceId", PluginValue{std::string("D1")});
    Answer("getMacAddress", PluginValue{std::string("M1")});
    EXPECT_EQ(Utility::DeviceId(), "D1");
    Answer("getDeviceId", PluginValue{std::string("")});
    EXPECT_EQ(Utility::DeviceId(), "M1");
    Answer("getMacAddress", PluginValue{std::string("")});
    // With both plugin answers empty and no fallback stored yet, the result is empty text, not an
    // error.
    EXPECT_EQ(Utility::DeviceId(), "");
    // The stored value is used only because both plugin answers are still empty; a device id or
    // MAC would come first.
    Utility::SetDeviceId("F1");
    EXPECT_EQ(Utility::DeviceId(), "F1");
    // The write was flushed: a fresh read of the file still has it.
    Platform::PreferenceStore::Reload();
    EXPECT_EQ(Platform::PreferenceStore::GetString("Utility.DeviceIdKey"), "F1");
}

TEST_F(UtilityTest, FailingPluginCallsGiveTheFallbacks) {
    Answer("getVersionCode", PluginValue{321});
    Answer("getVersionName", PluginValue{std::string("3.2.1")});
    EXPECT_EQ(Utility::VersionCode(), 321);
    EXPECT_EQ(Utility::VersionName(), "3.2.1");
    // The class loads but the call fails: the result type's default.
    Answer("getVersionCode", std::nullopt);
    Answer("getVersionName", std::nullopt);
    EXPECT_EQ(Utility::VersionCode(), 0);
    EXPECT_EQ(Utility::VersionName(), "");
    Answer("getVersionCode", PluginValue{std::string("321")});  // an answer of the wrong type
    // Text is not converted to a number, so "321" gives the default 0.
    EXPECT_EQ(Utility::VersionCode(), 0);
    // The class cannot be loaded: -1 and "".
    Platform::Plugins::Uninstall(Morva::Android::UserData::ClassName());
    // Needed because the handle obtained by the calls above would otherwise still be in place
    // after the class is gone.
    Morva::Android::UserData::AJC.reset();
    // -1 tells a class that cannot be loaded from a failed call, which gave 0. For text both cases
    // give "".
    EXPECT_EQ(Utility::VersionCode(), -1);
    EXPECT_EQ(Utility::CountryCode(), "");
    EXPECT_FALSE(Utility::Japanese());
    EXPECT_EQ(Utility::DeviceModel(), "");
    EXPECT_EQ(Utility::SaveStorageDirectory(), "");
    EXPECT_EQ(Utility::GetDatabasesDirectory("user.db"), "");
    EXPECT_EQ(Utility::DeviceId(), "");
}

TEST_F(UtilityTest, DatabaseDirectoryPassesTheNameOn) {
    Answer("getDatabasesDirectory", PluginValue{std::string("/data/user.db")});
    EXPECT_EQ(Utility::GetDatabasesDirectory("user.db"), "/data/user.db");
    // Stops the test here if no argument arrived, since the next line reads the first element.
    ASSERT_EQ(lastArgs.size(), 1u);
    EXPECT_EQ(std::get<std::string>(lastArgs[0]), "user.db");
}

TEST_F(UtilityTest, GenerateIdIsTheStoredTextAndWritingNoneStoresEmpty) {
    EXPECT_EQ(Utility::GenerateId.Get(), "");
    Utility::GenerateId.Set("G123");
    EXPECT_EQ(Platform::PreferenceStore::GetString("GenerateIdKeySave"), "G123");
    Utility::GenerateId.Set("");
    // Setting empty text keeps the key with an empty value and does not remove it, so Get alone
    // cannot tell this from never having been set.
    EXPECT_TRUE(Platform::PreferenceStore::HasKey("GenerateIdKeySave"));
    EXPECT_EQ(Utility::GenerateId.Get(), "");
    EXPECT_EQ(Utility::LocalGenerateIdUseFlg, 0);
}
