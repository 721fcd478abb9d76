/*
 * Checks what the device wrappers answer on a desktop: country from the locale, version and folder
 * facts, and a screen size that arrives as text. The calls run through plugin classes registered
 * by name, so a case can swap one method or uninstall a class and see what the wrapper returns in
 * its place. The configuration, the plugins and UserData's class handle are static state, which is
 * why the fixture resets them on both sides of a case. The screen calls are static too, but they
 * also need a Screen component in the loaded scene.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "device/DesktopPlugins.h"
#include "device/Screen.h"
#include "framework/Utility.h"
#include "platform/Config.h"
#include "platform/FileSystem.h"
#include "platform/Locale.h"
#include "platform/Log.h"
#include "platform/Plugins.h"
#include "platform/UserData.h"
#include "support/EngineFixture.h"

using Morva::Android::Screen;
using Morva::Android::UserData;
using Platform::PluginArgs;
using Platform::PluginValue;

namespace {

class DesktopDevice : public vqtest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Platform::Config::Clear();
        Morva::Android::InstallDesktopPlugins();
        // A handle kept from an earlier case would hide whether this one can look the class up, so
        // it is dropped.
        UserData::AJC.reset();
    }
    void TearDown() override {
        Platform::Locale::SetForTests(nullptr);
        Platform::Config::Clear();
        // A case may have changed or uninstalled a class; installing again gives the next test the
        // full set.
        Morva::Android::InstallDesktopPlugins();
        UserData::AJC.reset();
        EngineTest::TearDown();
    }
    void SetLocale(const std::string& l) { Platform::Locale::SetForTests(&l); }
    // A scene with one screen bridge.
    void LoadScreenScene() {
        engine->RegisterScene("S", [](Platform::Scene&) { Platform::GameObject::Create("Screen")->AddComponent<Screen>(); });
        engine->LoadSceneNow("S");
    }
    // Replaces the screen plugin's size answer (nullopt: the call throws).
    void ScreenAnswers(std::optional<std::string> size) {
        // A copy of the installed definition with one entry changed, so the class's other methods
        // keep their answers.
        auto d = *Platform::Plugins::Definition("com.talvern.utility.Screen");
        // The answer is captured by value because the lambda is called long after this function
        // has returned.
        d.statics["getFullScreenSize"] = [size](const PluginArgs&) -> PluginValue {
            if (!size) throw std::runtime_error("no screen");
            return *size;
        };
        Platform::Plugins::Install("com.talvern.utility.Screen", d);
    }
};

} // namespace

// The country is what follows the underscore, cut before a dot or an at sign: "de_DE@euro" gives
// "DE". A locale with no such part, like "C" or "fr", gives an empty text.
TEST_F(DesktopDevice, CountryComesFromTheLocaleUnlessTheSettingOverridesIt) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"ja_JP.UTF-8", "JP"}, {"en_US.UTF-8", "US"}, {"de_DE@euro", "DE"}, {"C", ""}, {"", ""}, {"fr", ""}};
    for (const auto& [locale, country] : cases) {
        SetLocale(locale);
        EXPECT_EQ(UserData::CountryCode(), country) << locale;
    }
    SetLocale("en_US.UTF-8");
    EXPECT_FALSE(Utility::Japanese());
    // The locale is still en_US here, so the setting wins over it. It comes back as written, in
    // lower case, and Japanese() accepts that form.
    Platform::Config::Set("device.countryCode", "jp");
    EXPECT_EQ(UserData::CountryCode(), "jp");
    EXPECT_TRUE(Utility::Japanese());
    // No SIM card on a desktop: the SIM-or-language answer is the country.
    EXPECT_EQ(UserData::CountryCodeSim(), "");
    EXPECT_EQ(Utility::CountryCodeSimOrLanguage(), "jp");
}

TEST_F(DesktopDevice, BuildFactsAndPrivateFolders) {
    EXPECT_EQ(Utility::VersionCode(), VQ_VERSION_CODE);
    EXPECT_EQ(Utility::VersionName(), VQ_VERSION_NAME);
    EXPECT_EQ(Utility::DeviceModel(), Morva::Android::DesktopDeviceModel);
    EXPECT_FALSE(Utility::DeviceModel().empty());
    EXPECT_EQ(UserData::PackageName(), Morva::Android::DesktopPackageName);
    EXPECT_EQ(Utility::GetDatabasesDirectory("user.db"), dataDir + "/databases/user.db");
    Platform::Config::Set("device.picturesDir", dataDir + "/pictures");
    EXPECT_EQ(Utility::SaveStorageDirectory(), dataDir + "/pictures");
    EXPECT_EQ(UserData::ExternalStorageDirectory(), "");  // nothing outside the private folder
    EXPECT_EQ(Utility::DeviceId(), "");                  // no hardware ids; the stored fallback
    EXPECT_FALSE(UserData::IsExistApplicationFromPackageName("com.example"));
    EXPECT_FALSE(UserData::IsExistApplicationFromApplicationName("Mail"));
}

// Two calls but one line: the note is not repeated with each call. The capture opens first, or the
// line from the first call would be lost.
TEST_F(DesktopDevice, TheStandInSaysItIsOne) {
    Platform::LogCapture logs;
    (void)UserData::DeviceModel();
    (void)UserData::DeviceModel();
    EXPECT_EQ(logs.Count("plugin: com.talvern.utility.UserData is a desktop stand-in"), 1);
}

// Three kinds of failure with different answers: a class that lacks the method gives 0, a method
// that throws gives an empty text, and a class that cannot be found gives -1 for the version code.
TEST_F(DesktopDevice, FailingUserDataCallsStillAnswer) {
    auto d = *Platform::Plugins::Definition(UserData::ClassName());
    d.statics.erase("getVersionCode");
    d.statics["getDeviceModel"] = [](const PluginArgs&) -> PluginValue { throw std::runtime_error("broken"); };
    Platform::Plugins::Install(UserData::ClassName(), d);
    EXPECT_EQ(UserData::VersionCode(), 0);
    EXPECT_EQ(UserData::DeviceModel(), "");
    // Just two entries were changed, so a neighbouring method of the same class still answers.
    EXPECT_EQ(UserData::GetDatabasesDirectory("x.db").empty(), false);

    Platform::Plugins::Uninstall(UserData::ClassName());
    // Without this the wrapper could go on using the handle it made before the class was
    // uninstalled.
    UserData::AJC.reset();
    EXPECT_EQ(UserData::VersionCode(), -1);
    EXPECT_EQ(UserData::VersionName(), "");
    EXPECT_FALSE(UserData::IsJapanese());
    EXPECT_FALSE(UserData::IsExistApplicationFromPackageName("p"));
    // The handle is tried again once the class is back.
    Morva::Android::InstallDesktopPlugins();
    // No reset comes before this call: a lookup that failed is not remembered.
    EXPECT_EQ(UserData::VersionCode(), VQ_VERSION_CODE);
}

// Both numbers must be readable or the whole size is (0, 0): "1080_" does not become (1080, 0),
// and 99999999999 is beyond a 32-bit int. A third part is ignored, and a minus sign is accepted.
TEST(ScreenSize, TextsReadAsWidthAndHeight) {
    const std::vector<std::pair<std::string, Morva::Point>> cases{
        {"1080_1920", {1080, 1920}}, {"720_1280_2", {720, 1280}}, {"1080", {0, 0}}, {"a_b", {0, 0}}, {"", {0, 0}},
        {"1080_", {0, 0}},           {"_1920", {0, 0}},           {"99999999999_1", {0, 0}}, {"-5_7", {-5, 7}}};
    for (const auto& [text, point] : cases) EXPECT_EQ(Screen::ParseSize(text), point) << text;
}

TEST_F(DesktopDevice, ScreenSizeThroughTheBridge) {
    LoadScreenScene();
    EXPECT_EQ(Screen::AJO(), nullptr);  // made on first need
    EXPECT_EQ(Screen::Size(), Morva::Point(540, 960));  // the screen without a renderer
    EXPECT_NE(Screen::AJO(), nullptr);
    EXPECT_NE(Screen::AJC(), nullptr);
    // Unreadable text and a throwing call end alike, so a caller sees (0, 0) and no exception.
    for (std::optional<std::string> answer : {std::optional<std::string>("1080"), std::optional<std::string>("a_b"),
                                              std::optional<std::string>(""), std::optional<std::string>()}) {
        ScreenAnswers(answer);
        EXPECT_EQ(Screen::Size(), Morva::Point(0, 0));
    }
    Screen::SetSystemUiVisibility(Morva::Android::View::SYSTEM_UI_FLAG_FULLSCREEN);  // swallowed either way
}

TEST_F(DesktopDevice, ABridgeWithoutItsObjectDoesNothing) {
    // No scene is loaded yet, so there is no Screen object. The unchanged count shows that the
    // calls stop before they reach a plugin.
    const long long calls = Platform::Plugins::CallCount();
    EXPECT_EQ(Screen::Size(), Morva::Point(0, 0));
    Screen::SetSystemUiVisibility(Morva::Android::View::SYSTEM_UI_FLAG_VISIBLE);
    EXPECT_EQ(Screen::CallStatic<std::string>("getFullScreenSize"), "");
    EXPECT_FALSE(Screen::ExistAndroidJavaObject());
    EXPECT_EQ(Platform::Plugins::CallCount(), calls);

    // Without its plugin class the bridge's object cannot be made: (0, 0), and tried again later.
    Platform::Plugins::Uninstall("com.talvern.utility.Screen");
    LoadScreenScene();
    EXPECT_EQ(Screen::Size(), Morva::Point(0, 0));
    EXPECT_EQ(Screen::AJO(), nullptr);
    Morva::Android::InstallDesktopPlugins();
    EXPECT_EQ(Screen::Size(), Morva::Point(540, 960));  // the screen without a renderer
}

TEST_F(DesktopDevice, TheFirstScreenBridgeWins) {
    engine->RegisterScene("S", [](Platform::Scene&) {
        Platform::GameObject::Create("A")->AddComponent<Screen>();
        Platform::GameObject::Create("B")->AddComponent<Screen>();
    });
    engine->LoadSceneNow("S");
    // A frame passes before the checks, so a removal that waits for the end of a frame has
    // happened too.
    Step();
    ASSERT_NE(Screen::Instance(), nullptr);
    EXPECT_EQ(Screen::Instance()->gameObject()->Name(), "A");
    EXPECT_EQ(engine->Find("B"), nullptr);
}
