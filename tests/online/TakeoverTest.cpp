/*
 * Checks the move of a player's state to another device: it is written as three table texts and
 * one settings text, uploaded for a code, downloaded with that code and installed over the local
 * state. A second device is played by switching the data root and loading a new player there.
 * Saved state is global or on disk, so the fixture resets it around each test. After an install
 * UserSave::SavesHeld refuses saves until UserSave::Initialize has loaded the new state, and
 * refused payloads must leave database, settings and memory as they were.
 */
#include <gtest/gtest.h>

#include <climits>

#include <csignal>
#include <map>
#include <sys/wait.h>
#include <unistd.h>

#include "data/UserTestSupport.h"
#include "device/ReviewDialog.h"
#include "online/RankingManager.h"
#include "online/ServiceFixture.h"
#include "online/TakeoverInstall.h"
#include "online/TakeoverManager.h"
#include "platform/Log.h"
#include "progression/FishAchieveManager.h"
#include "progression/LoginBonusManager.h"
#include "shell/OnlineScreens.h"

using Morva::WebService::Takeover;

namespace {

// Every row of every user table as text, in _id order; restamped time columns left out.
using TableDump = std::map<std::string, std::vector<std::string>>;

// Turns the listed tables into lines that can be compared with ==. Text is put in quotes, so the
// number 1 and the text '1' differ, as do NULL and the text 'null'. A row of 1, "a" and NULL
// becomes 1|'a'|null|. A table without rows gets no entry in the map.
TableDump Dump(Platform::SqliteConnection& db) {
    TableDump out;
    for (const auto& t : vqtest::FreshInstallSizes) {
        const std::string table = t.table;
        // The two time columns are skipped in these four tables only. In the others a changed
        // insert_time or update_time still counts as a difference.
        const bool restamped = table == "tbl_new_dog_picture" || table == "tbl_new_fish_picture" ||
                               table == "tbl_new_user_2" || table == "tbl_ex_new_fish_picture";
        db.ForEachRow(" SELECT * FROM " + table + " ORDER BY _id", {}, [&](const Platform::SqliteRowView& row) {
            std::string line;
            for (int c = 0; c < row.ColumnCount(); ++c) {
                const std::string name(row.ColumnName(c));
                if (restamped && (name == "insert_time" || name == "update_time")) continue;
                const auto v = row.Value(c);
                if (auto* i = std::get_if<std::int64_t>(&v)) line += std::to_string(*i);
                else if (auto* s = std::get_if<std::string>(&v)) line += "'" + *s + "'";
                else line += "null";
                line += "|";
            }
            out[table].push_back(line);
            return true;
        });
    }
    return out;
}

class TakeoverTest : public vqtest::ServiceTest {
protected:
    void SetUp() override {
        vqtest::ServiceTest::SetUp();
        vqtest::ResetUserState();
        vqtest::SetMasterKinds(63, 15);
        // A static flag: a test that stops between an install and its reload leaves it set, and
        // the next test's saves would then be refused. TearDown clears it for the same reason.
        UserSave::SavesHeld = false;
        TakeoverManager::JudgeId.clear();
        // Codes have not run out at this setting; one test raises it to 9 to get past a code's
        // end.
        server->Set("takeover.daysLater", "0");
    }
    void TearDown() override {
        UserSave::SavesHeld = false;
        vqtest::ResetUserState();
        vqtest::SetMasterKinds(0, 0);
        vqtest::ServiceTest::TearDown();
    }

    // A loaded player state on this data folder.
    void LoadPlayer() {
        // The component is created before UserSave::Initialize is called. The tests also reach the
        // open database through holder.
        holder = Platform::GameObject::Create("ORMAccess")->AddComponent<ORMAccess>();
        UserSave::Initialize();
    }
    // A screen whose input is `typed`; reloads call UserSave.Initialize, as the scene start does.
    TakeoverManager* Screen() {
        auto* o = Platform::GameObject::Create("Takeover");
        auto* m = o->AddComponent<TakeoverManager>();
        m->codeDialog = Platform::GameObject::Create("CodeDialog", o);
        m->codeDialog->SetActive(false);
        m->codeLabel = Platform::AddWidget<Platform::Label>(m->codeDialog.Get(), "Code", 300, 60, 1);
        m->endDateLabel = Platform::AddWidget<Platform::Label>(m->codeDialog.Get(), "End", 300, 60, 1);
        // These four are plain inactive objects, because the tests ask only whether they are
        // active.
        for (auto* slot : {&m->sendErrorDialog, &m->inputDialog, &m->loadingIndicator, &m->errorDialog}) {
            *slot = Platform::GameObject::Create("Part", o);
            (*slot)->SetActive(false);
        }
        // Input is read from the fixture at the time of the tap, so a test types by assigning to
        // typed.
        m->inputText = [this] { return typed; };
        // An emptied text marks a finished install; after a failure the tests expect the typed
        // code to be still there.
        m->clearInput = [this] { typed.clear(); };
        // Goes on at once without a real fade, so the reload follows directly, and keeps the
        // duration for a check.
        m->fadeOut = [this](float seconds, std::function<void()> then) {
            fadeSeconds = seconds;
            then();
        };
        // Counts the reloads and then loads the state as a scene start would. A test may replace
        // it to hold the reload back.
        m->reloadGame = [this] {
            ++reloads;
            UserSave::Initialize();
        };
        return m;
    }
    // Uploads the current state and gives the code shown.
    std::string Upload(TakeoverManager& m) {
        m.SetButton();
        // Either dialog ends the wait, so a failed upload does not run into the time limit. The
        // returned text means a code only if codeDialog is the one showing, which callers check
        // themselves.
        EXPECT_TRUE(StepUntilReal([&] { return m.codeDialog->ActiveSelf() || m.sendErrorDialog->ActiveSelf(); }));
        return m.codeLabel->text;
    }
    // Types the code, taps the download and waits for the outcome.
    void Download(TakeoverManager& m, const std::string& code) {
        typed = code;
        m.GetButton();
        // The indicator must be on directly after the tap, before any step.
        EXPECT_TRUE(m.loadingIndicator->ActiveSelf());
        // Both conditions are needed: GetTakeover is a delayed call and may still be pending, and
        // the indicator stays on while the answer is awaited.
        EXPECT_TRUE(StepUntilReal([&] { return !m.IsInvoking("GetTakeover") && !m.loadingIndicator->ActiveSelf(); }));
    }
    // Moves the test onto a fresh data folder with a player of its own.
    void NewDevice(const std::string& ownId) {
        // Destroyed at once, before the data root moves, so that the first device's component does
        // not live on beside the new folder.
        if (holder) Platform::Engine::DestroyImmediate(holder->gameObject());
        holder = nullptr;
        vqtest::ResetUserState();
        // The tests that call NewDevice delete this folder themselves at their end.
        otherDir = vqtest::MakeTempDir("device-b");
        Platform::FileSystem::SetDataRoot(otherDir);
        // Read again after the root has moved, or the first device's settings would stay in
        // memory. The new id is set after this, so that the reload cannot discard it.
        Platform::PreferenceStore::Reload();
        Utility::GenerateId.Set(ownId);
        LoadPlayer();
    }

    ORMAccess* holder = nullptr;
    std::string typed;
    std::string otherDir;
    // -1 means that no fade has been asked for yet.
    float fadeSeconds = -1;
    int reloads = 0;
};

} // namespace

TEST(TakeoverPayloadText, TablesWriteMembersAndFieldsInOrderAndReadBackByName) {
    TakeoverListTable2 t;
    Tbl_Aquarium_Fish fish;
    fish._id = 1;
    fish.type_id = 3001;
    fish.scale_z = "0.85";
    fish.time_to_grow2 = 42;
    t.UserAquariumFishList.push_back(fish);
    const std::string text = TakeoverPayload::Write(t);
    // Compares positions in the text: lists come in member order, and inside a row _id stands
    // before type_id and food_max before time_to_grow2.
    EXPECT_LT(text.find("UserAquariumFishList"), text.find("UserAquariumSellList"));
    EXPECT_LT(text.find("\"_id\""), text.find("\"type_id\""));
    EXPECT_LT(text.find("\"food_max\""), text.find("\"time_to_grow2\":42"));
    // The first and the last occurrence are the same, so the one row writes this field once.
    EXPECT_EQ(text.find("\"time_to_grow2\""), text.rfind("\"time_to_grow2\""));

    TakeoverListTable2 back;
    std::string error;
    ASSERT_TRUE(TakeoverPayload::Read(text, back, error)) << error;
    ASSERT_EQ(back.UserAquariumFishList.size(), 1u);
    EXPECT_EQ(back.UserAquariumFishList[0].scale_z, "0.85");
    EXPECT_EQ(back.UserAquariumFishList[0].time_to_grow2, 42);

    // Order does not matter on reading; members a row lacks are skipped; a missing list is empty.
    TakeoverListTable3 t3;
    // The null given for the text field string01 is accepted as well and does not make the row a
    // bad one.
    ASSERT_TRUE(TakeoverPayload::Read(R"({"NewUser2List":[{"int02":7,"_id":1,"unknown":true,"string01":null}]})", t3,
                                      error))
        << error;
    ASSERT_EQ(t3.NewUser2List.size(), 1u);
    EXPECT_EQ(t3.NewUser2List[0].int02, 7);
    EXPECT_TRUE(t3.ExWoolList.empty());

    // Values are not converted: "1" is no number, 3 is no text, 1.5 is no whole number and
    // 99999999999 does not fit an int. A single such field refuses the entire text.
    for (const char* bad : {"", "[]", "{\"NewUser2List\":{}}", "{\"NewUser2List\":[1]}",
                            "{\"NewUser2List\":[{\"_id\":\"1\"}]}", "{\"NewUser2List\":[{\"string01\":3}]}",
                            "{\"NewUser2List\":[{\"_id\":1.5}]}", "{\"NewUser2List\":[{\"_id\":99999999999}]}"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(TakeoverPayload::Read(bad, t3, error));
        EXPECT_FALSE(error.empty());
    }
}

TEST(TakeoverPayloadText, ReadingSkipsWhatNoRowReadsAndTellsTextThatIsNoJsonFromBadRows) {
    struct Case {
        const char* text;
        bool ok;
        const char* error;  // what the reason starts with, on failure
        size_t rows;        // NewUser2List rows, on success
    };
    // The number cases sit at borders. -2147483649 is one below the lowest int and is reported as
    // out of range, while 18446744073709551616 is 2 to the 64th and, like 1.0, is reported as not
    // a whole number. Among the bad bytes, C0 AF is an overlong form of "/" and ED A0 80 is a
    // surrogate written directly in UTF-8.
    const Case cases[] = {
        // Members nobody reads are skipped whatever they hold, nested or in a row.
        {R"({"Other":{"a":[1,{"NewUser2List":[{"_id":"x"}]}],"b":null},"NewUser2List":[{"_id":1,"x":[{}]}]})", true, "", 1},
        // A null list is an empty one; a repeated list counts as its last occurrence.
        {R"({"NewUser2List":null})", true, "", 0},
        {R"({"NewUser2List":[{"_id":1},{"_id":2}],"NewUser2List":[{"_id":1}]})", true, "", 1},
        // Broken text is "not JSON" even when a bad row comes first.
        {R"({"NewUser2List":[{"_id":"1"}] ,)", false, "not JSON", 0},
        {R"({"NewUser2List":[]} x)", false, "not JSON", 0},
        {R"("text")", false, "not a JSON object", 0},
        {R"({"NewUser2List":[{"_id":{}}]})", false, "NewUser2List: field _id", 0},
        {R"({"NewUser2List":[{"string01":["a"]}]})", false, "NewUser2List: field string01 is not text", 0},
        {R"({"NewUser2List":[{"_id":-2147483649}]})", false, "NewUser2List: field _id is out of range", 0},
        {R"({"NewUser2List":[[]]})", false, "NewUser2List: a row is not an object", 0},
        {R"({"NewUser2List":true})", false, "NewUser2List is not a list", 0},
        // Strict JSON: no trailing comma, comment, leading zero, bare word, control character,
        // broken UTF-8 or lone surrogate; a byte-order mark before the value is allowed.
        {"\xEF\xBB\xBF{\"NewUser2List\":[{\"_id\":1}]}", true, "", 1},
        {R"({"NewUser2List":[{"_id":1},]})", false, "not JSON", 0},
        {R"({"NewUser2List":[{"_id":1}]} // x)", false, "not JSON", 0},
        {R"({"NewUser2List":[{"_id":01}]})", false, "not JSON", 0},
        {R"({"NewUser2List":[{"_id":1e}]})", false, "not JSON", 0},
        {R"({"NewUser2List":[{"_id":tru}]})", false, "not JSON", 0},
        {"{\"NewUser2List\":[{\"string01\":\"a\tb\"}]}", false, "not JSON", 0},
        {"{\"NewUser2List\":[{\"string01\":\"\xC0\xAF\"}]}", false, "not JSON", 0},
        {"{\"NewUser2List\":[{\"string01\":\"\xED\xA0\x80\"}]}", false, "not JSON", 0},
        {R"({"NewUser2List":[{"string01":"\udc00"}]})", false, "not JSON", 0},
        {R"({"NewUser2List":[{"string01":"\ud83dx"}]})", false, "not JSON", 0},
        {R"({"NewUser2List":[{"string01":"\x"}]})", false, "not JSON", 0},
        {R"({"NewUser2List":[{"_id":1.0}]})", false, "NewUser2List: field _id is not a whole number", 0},
        {R"({"NewUser2List":[{"_id":18446744073709551616}]})", false, "NewUser2List: field _id is not a whole number", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TakeoverListTable3 t;
        t.ExWoolList.resize(2);  // whatever the target held before is gone
        std::string error;
        EXPECT_EQ(TakeoverPayload::Read(c.text, t, error), c.ok) << error;
        if (c.ok) {
            EXPECT_EQ(t.NewUser2List.size(), c.rows);
            EXPECT_TRUE(t.ExWoolList.empty());
        } else {
            // rfind with position 0 matches at the very start or not at all, so this is a "starts
            // with" test and the message may go on with details.
            EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
        }
    }
    // Escapes come back as the characters they stand for, in UTF-8.
    TakeoverListTable3 t;
    std::string error;
    ASSERT_TRUE(TakeoverPayload::Read(R"({"NewUser2List":[{"_id":-2147483648,"string01":"a\u00e9\ud83d\ude00\n\/\"\\","string02":"あ"}]})", t, error)) << error;
    ASSERT_EQ(t.NewUser2List.size(), 1u);
    EXPECT_EQ(t.NewUser2List[0]._id, INT_MIN);
    EXPECT_EQ(t.NewUser2List[0].string01, "a\xC3\xA9\xF0\x9F\x98\x80\n/\"\\");
    EXPECT_EQ(t.NewUser2List[0].string02, "\xE3\x81\x82");
    // Nesting deep enough to exhaust a recursive reader's stack, in a member nobody reads.
    const std::string deep = "{\"Other\":" + std::string(200000, '[') + std::string(200000, ']') + "}";
    EXPECT_TRUE(TakeoverPayload::Read(deep, t, error)) << error;
}

TEST_F(TakeoverTest, SettingsStringRestoresByItsPartCount) {
    Utility::GenerateId.Set("OLD");
    for (int i = 0; i < 29; ++i) {}
    UserSave::SoundVolume.Set(1);
    UserSave::PauseTime.Set("2026/12/30 10:00:00");
    LoginBonusManager::TotalLogin.Set(9);
    ReviewDialog::AppRateFlg.Set(1);
    RankingManager::RankingDogStrokeDaily.Set(21);
    FishAchieveManager::AchieveRepulse.Set(23);
    UserSave::RouletteTime.Set("2026/12/29 09:00:00");
    const std::string full = TakeoverPayload::BuildSettings();
    // The string holds 29 values, each followed by "_", so splitting it gives 30 parts of which
    // the last is empty. Part 22 is the player id.
    auto parts = TakeoverPayload::SplitSettings(full);
    ASSERT_EQ(parts.size(), 30u);
    EXPECT_EQ(parts[22], "OLD");
    EXPECT_EQ(parts[29], "");

    auto reset = [] {
        Platform::PreferenceStore::DeleteAll();
        // 5 is a marker: 23 afterwards means that the value was restored, 5 that the string was
        // too short to reach it.
        FishAchieveManager::AchieveRepulse.Set(5);
    };
    std::string error;
    // 30 parts: everything, the old id as given.
    reset();
    ASSERT_TRUE(TakeoverPayload::CheckSettings(parts, error));
    // The second argument is what ends up in OldGenerateId; the "OLD" in part 22 of the string is
    // not used for it.
    TakeoverPayload::ApplySettings(parts, "SERVER-ID");
    EXPECT_EQ(UserSave::SoundVolume.Get(), 1);
    EXPECT_EQ(UserSave::PauseTime.Get(), "2026/12/30 10:00:00");
    EXPECT_EQ(LoginBonusManager::TotalLogin.Get(), 9);
    EXPECT_EQ(ReviewDialog::AppRateFlg.Get(), 1);
    EXPECT_EQ(RankingManager::RankingDogStrokeDaily.Get(), 21);
    EXPECT_EQ(UserSave::OldGenerateId.Get(), "SERVER-ID");
    EXPECT_EQ(FishAchieveManager::AchieveRepulse.Get(), 23);
    EXPECT_EQ(UserSave::RouletteTime.Get(), "2026/12/29 09:00:00");

    // 24 parts (23 values each followed by "_"): values 0..22 only.
    reset();
    // Parts 0 to 22 and the empty rest make 24. Values further on, such as AchieveRepulse, are not
    // restored and keep the marker 5.
    auto p24 = std::vector<std::string>(parts.begin(), parts.begin() + 23);
    p24.push_back("");
    TakeoverPayload::ApplySettings(p24, "S");
    EXPECT_EQ(RankingManager::RankingDogStrokeDaily.Get(), 21);
    EXPECT_EQ(FishAchieveManager::AchieveRepulse.Get(), 5);
    // 23 parts (22 values): 0..21 and the old id, whatever the last part says.
    reset();
    // One value fewer: the id at 22 is missing from the string, yet the old id is still set,
    // because it comes from the argument.
    auto p23 = std::vector<std::string>(parts.begin(), parts.begin() + 22);
    p23.push_back("");
    TakeoverPayload::ApplySettings(p23, "S2");
    EXPECT_EQ(LoginBonusManager::TotalLogin.Get(), 9);
    EXPECT_EQ(UserSave::OldGenerateId.Get(), "S2");
    // 22 parts: nothing.
    reset();
    TakeoverPayload::ApplySettings(std::vector<std::string>(parts.begin(), parts.begin() + 22), "S3");
    // Zero and empty text are what DeleteAll left, so nothing was restored.
    EXPECT_EQ(LoginBonusManager::TotalLogin.Get(), 0);
    EXPECT_EQ(UserSave::OldGenerateId.Get(), "");

    // Checks: every int the string would restore must be decimal.
    auto bad = parts;
    // Many number readers would take this as 1000, but here an int may consist only of a sign and
    // digits.
    bad[3] = "1e3";
    EXPECT_FALSE(TakeoverPayload::CheckSettings(bad, error));
    bad = parts;
    bad[25] = "";
    EXPECT_FALSE(TakeoverPayload::CheckSettings(bad, error));
    bad.resize(24);  // position 25 is then not restored
    EXPECT_TRUE(TakeoverPayload::CheckSettings(bad, error));
    bad = parts;
    bad[6] = "any text";  // a text position
    EXPECT_TRUE(TakeoverPayload::CheckSettings(bad, error));
    // The result is optional: a minus sign is fine, while a trailing space or a value beyond the
    // int range gives none.
    EXPECT_EQ(TakeoverPayload::DecimalInt("-12"), -12);
    EXPECT_FALSE(TakeoverPayload::DecimalInt("12 "));
    EXPECT_FALSE(TakeoverPayload::DecimalInt("99999999999"));
}

TEST_F(TakeoverTest, AnAccountMovesToAnotherDataFolderWholeKeepingTheNewDevicesOwnId) {
    Utility::GenerateId.Set("G-OLD-DEVICE");
    LoadPlayer();
    UserSave::StatusCoin = 1234;
    UserSave::DogName = "Pochi";
    UserSave::DogStroke = 77;
    UserSave::NewUser2List[0].int02 = 9;
    UserSave::SaveNewUser2(UserSave::NewUser2List[0]);
    UserSave::UpdateFishPicture(205);
    RankingManager::RankingFishCatchWeek.Set(12);
    LoginBonusManager::TotalLogin.Set(30);
    FishAchieveManager::TakeOverAchieve.Set(1);
    auto* a = Screen();
    const std::string code = Upload(*a);
    ASSERT_TRUE(a->codeDialog->ActiveSelf());
    ASSERT_EQ(code.size(), 12u);
    EXPECT_EQ(TakeoverManager::JudgeId, code);
    // The date is shown without leading zeros, so the ninth appears as 9 and midnight as 0:0:0.
    EXPECT_EQ(a->endDateLabel->text, "2026-1-9 0:0:0");  // the fixed clock plus eight days
    auto sent = server->Last(Rest("takeover/insertTakeover"));
    ASSERT_TRUE(sent);
    const std::vector<std::string> names = sent->Names();
    // Compares the first twelve names and their order; fields after these are not looked at here.
    const std::vector<std::string> head(names.begin(), names.begin() + 12);
    EXPECT_EQ(head, (std::vector<std::string>{"generate_id", "judge_id", "ver", "int01", "int02", "int03", "int04",
                                              "int05", "string01", "string02", "string03", "string04"}));
    // The dump below reads the database file, so values held in memory are saved to it first.
    UserSave::SaveUserAll();
    UserSave::SaveDog();
    const std::string settings = TakeoverPayload::BuildSettings();
    TableDump before;
    {
        // A connection of its own, closed at the end of the block and so before NewDevice moves to
        // the other folder.
        Platform::SqliteConnection dbA(dataDir + "/databases/UserDatabase.db");
        before = Dump(dbA);
    }

    NewDevice("G-NEW-DEVICE");
    auto* b = Screen();
    Download(*b, code);
    EXPECT_FALSE(b->errorDialog->ActiveSelf());
    EXPECT_EQ(reloads, 1);
    EXPECT_FLOAT_EQ(fadeSeconds, 0.2f);
    EXPECT_TRUE(typed.empty());
    EXPECT_FALSE(UserSave::SavesHeld);  // the reload loaded the state
    // The second device's tables must equal the first one's row by row, not just in the few values
    // changed above.
    EXPECT_EQ(Dump(*holder->dbManager), before);
    EXPECT_EQ(UserSave::StatusCoin, 1234);
    EXPECT_EQ(UserSave::DogName, "Pochi");
    // The id is the one thing that does not move: the new device keeps its own, and the first
    // device's id is stored as the old one.
    EXPECT_EQ(Utility::GenerateId.Get(), "G-NEW-DEVICE");
    EXPECT_EQ(UserSave::OldGenerateId.Get(), "G-OLD-DEVICE");
    auto mine = TakeoverPayload::SplitSettings(TakeoverPayload::BuildSettings());
    auto theirs = TakeoverPayload::SplitSettings(settings);
    // Part 22 is the id of the device that built the string, so it differs by design. It is made
    // equal, and the other parts must then match without help.
    mine[22] = theirs[22];
    EXPECT_EQ(mine, theirs);
    EXPECT_EQ(LoginBonusManager::TotalLogin.Get(), 30);
    EXPECT_EQ(RankingManager::RankingFishCatchWeek.Get(), 12);
    std::filesystem::remove_all(otherDir);
}

TEST_F(TakeoverTest, TheOldIdIsTheOneTheServerRecordedNotTheOneTheUploaderWrote) {
    Utility::GenerateId.Set("G-REAL");
    LoadPlayer();
    auto* a = Screen();
    a->SetButton();
    ASSERT_TRUE(StepUntilReal([&] { return a->codeDialog->ActiveSelf(); }));
    const std::string code = a->codeLabel->text;
    NewDevice("G-NEW");
    // An uploader writing someone else's id into the settings gains nothing.
    auto parts = TakeoverPayload::SplitSettings(server->Last(Rest("takeover/insertTakeover"))->Field("string04"));
    EXPECT_EQ(parts[22], "G-REAL");
    auto* b = Screen();
    Download(*b, code);
    EXPECT_EQ(UserSave::OldGenerateId.Get(), "G-REAL");

    // A row built by hand, in which the server's id and the id inside the settings text differ, so
    // the result shows which of the two is used.
    Takeover::Status row;
    row.generateId = "G-SERVER";
    // The smallest payload that installs: one user row and one dog row here, and one NewUser2List
    // row below. The other lists may be empty.
    TakeoverListTable t1{{Tbl_User{._id = 1}}, {}, {}, {Tbl_User_Dog{._id = 1}}, {}, {}};
    TakeoverListTable3 t3;
    t3.NewUser2List.push_back(Tbl_New_User_2{._id = 1});
    row.strings[0] = TakeoverPayload::Write(t1);
    row.strings[1] = TakeoverPayload::Write(TakeoverListTable2{});
    row.strings[2] = TakeoverPayload::Write(t3);
    parts[22] = "G-SOMEONE-ELSE";
    std::string s;
    // Stops before the last part, which is the empty rest after the final "_". Adding "_" to each
    // of the others gives back the same string form.
    for (size_t i = 0; i + 1 < parts.size(); ++i) s += parts[i] + "_";
    row.strings[3] = s;
    std::string error;
    ASSERT_TRUE(TakeoverInstall::Install(row, error)) << error;
    EXPECT_EQ(UserSave::OldGenerateId.Get(), "G-SERVER");
    std::filesystem::remove_all(otherDir);
}

TEST_F(TakeoverTest, EveryKindOfBadPayloadOrUnknownCodeChangesNothingAndShowsTheError) {
    Utility::GenerateId.Set("G-B");
    LoadPlayer();
    UserSave::StatusCoin = 55;
    UserSave::SaveUserAll();
    RankingManager::RankingFishCatchWeek.Set(3);
    Platform::PreferenceStore::Save();

    // A good row made from this very state, then spoilt one way at a time.
    UserSave::TakeoverSelect();
    Takeover::Status good;
    good.generateId = "G-A";
    good.strings[0] = TakeoverPayload::Write(TakeoverListTable{UserSave::UserList, UserSave::UserWoolList,
                                                               UserSave::UserSheepList, UserSave::UserDogList,
                                                               UserSave::UserItemsList, UserSave::UserAchieveList});
    good.strings[1] = TakeoverPayload::Write(
        TakeoverListTable2{UserSave::UserAquariumFishList, UserSave::UserAquariumSellList});
    good.strings[2] = TakeoverPayload::Write(TakeoverListTable3{
        UserSave::UserNewDogPictureList, UserSave::UserNewFishPictureList, UserSave::NewUser2List,
        UserSave::ExNewFishPictureList, UserSave::ExAchieveList, UserSave::ExWoolList});
    good.strings[3] = TakeoverPayload::BuildSettings();
    // Changes the first match only. A text that is not found fails the test, so a case cannot pass
    // with a row that was never spoilt.
    auto replace = [](std::string s, const std::string& from, const std::string& to) {
        const size_t at = s.find(from);
        EXPECT_NE(at, std::string::npos) << from << " in " << s.substr(0, 300);
        if (at != std::string::npos) s.replace(at, from.size(), to);
        return s;
    };
    struct Case {
        const char* name;
        std::function<void(Takeover::Status&)> spoil;
    };
    // Each case breaks one rule: the texts must decode, row numbers must run on from 1 without
    // repeats or gaps, the dog and currency rows must exist, amounts must not be negative, and
    // restored ints must be decimal. Changing row 2 to 1 gives the repeat, changing it to 20 gives
    // the gap.
    const Case cases[] = {
        {"tables not JSON", [](Takeover::Status& r) { r.strings[0] = "{\"UserList\":["; }},
        {"tables missing", [](Takeover::Status& r) { r.strings[1] = ""; }},
        {"a list that is no list", [](Takeover::Status& r) { r.strings[2] = "{\"NewUser2List\":5}"; }},
        {"a repeated row number",
         [&](Takeover::Status& r) { r.strings[0] = replace(r.strings[0], "{\"_id\":2,", "{\"_id\":1,"); }},
        {"a gap in the row numbers",
         [&](Takeover::Status& r) { r.strings[2] = replace(r.strings[2], "{\"_id\":2,", "{\"_id\":20,"); }},
        {"no dog row",
         [](Takeover::Status& r) {
             TakeoverListTable t;
             std::string e;
             // Decoded, changed and written again, so that the text stays well formed and the
             // missing dog row is the one reason left to refuse it.
             TakeoverPayload::Read(r.strings[0], t, e);
             t.UserDogList.clear();
             r.strings[0] = TakeoverPayload::Write(t);
         }},
        {"no currency row", [](Takeover::Status& r) { r.strings[2] = "{}"; }},
        {"coin not loaded",
         [&](Takeover::Status& r) {
             // Depends on the 55 coins saved at the start of the test; with another amount the
             // text would not be found.
             r.strings[0] = replace(r.strings[0], "\"user_current_coin\":55", "\"user_current_coin\":-1");
         }},
        {"negative stock",
         [](Takeover::Status& r) {
             TakeoverListTable t;
             std::string e;
             TakeoverPayload::Read(r.strings[0], t, e);
             t.UserList[0].user_current_param09 = -3;
             r.strings[0] = TakeoverPayload::Write(t);
         }},
        {"negative rainbow drops",
         [](Takeover::Status& r) {
             TakeoverListTable3 t;
             std::string e;
             TakeoverPayload::Read(r.strings[2], t, e);
             t.NewUser2List[0].int02 = -1;
             r.strings[2] = TakeoverPayload::Write(t);
         }},
        {"a text where a number belongs",
         [&](Takeover::Status& r) {
             r.strings[0] = replace(r.strings[0], "\"user_current_coin\":55", "\"user_current_coin\":\"55\"");
         }},
        {"settings with a non-decimal int",
         [&](Takeover::Status& r) {
             auto parts = TakeoverPayload::SplitSettings(r.strings[3]);
             // Position 18 is restored as an int, so a letter there must refuse the whole row
             // although its tables are good.
             parts[18] = "x";
             std::string s;
             for (size_t i = 0; i + 1 < parts.size(); ++i) s += parts[i] + "_";
             r.strings[3] = s;
         }},
    };
    TableDump before = Dump(*holder->dbManager);
    const std::string settingsBefore = TakeoverPayload::BuildSettings();
    auto* m = Screen();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy for each case, so that the damage of one does not carry over to the next.
        Takeover::Status row = good;
        c.spoil(row);
        auto reply = std::make_shared<Takeover>();
        // The list is optional in the answer and has to be created before a row can be added.
        reply->list.emplace();
        reply->list->push_back(row);
        m->errorDialog->SetActive(false);
        typed = "CODE";
        Platform::LogCapture log;
        // Called directly with a prepared answer, so the outcome can be checked on return without
        // a download.
        m->Install(reply);
        EXPECT_TRUE(m->errorDialog->ActiveSelf());
        // The input is kept after a failure, so the player can try again without typing the code
        // anew.
        EXPECT_EQ(typed, "CODE");
        EXPECT_TRUE(log.Contains("nothing changed"));
        EXPECT_EQ(reloads, 0);
        EXPECT_FALSE(UserSave::SavesHeld);
        // The database, the settings and the loaded values are each compared, since a refusal that
        // came too late could leave just one of them changed.
        EXPECT_EQ(Dump(*holder->dbManager), before);
        EXPECT_EQ(TakeoverPayload::BuildSettings(), settingsBefore);
        EXPECT_EQ(UserSave::StatusCoin, 55);
        EXPECT_EQ(UserSave::UserDogList.size(), 1u);
    }
    // The good row itself installs.
    auto reply = std::make_shared<Takeover>();
    reply->list.emplace();
    reply->list->push_back(good);
    // Shows that the cases above were refused for what was spoilt and not for something in the row
    // they share.
    m->Install(reply);
    EXPECT_FALSE(m->errorDialog->ActiveSelf() && reloads == 0);
    EXPECT_EQ(reloads, 1);

    // Unknown, expired and failed downloads: the error, nothing else.
    reloads = 0;
    // Taken again because the good row has just been installed over the state dumped earlier.
    before = Dump(*holder->dbManager);
    Utility::GenerateId.Set("G-A");
    auto* up = Screen();
    const std::string code = Upload(*up);
    // Nine days is past the eight for which a code is good, so the code just uploaded has now run
    // out.
    server->Set("takeover.daysLater", "9");
    for (const std::string& typedCode : {std::string("NOSUCHCODE"), code}) {
        m->errorDialog->SetActive(false);
        Platform::LogCapture log;
        Download(*m, typedCode);
        EXPECT_TRUE(m->errorDialog->ActiveSelf());
        // A code that has run out is treated like one that never existed: same log line, same
        // error, and the input stays.
        EXPECT_TRUE(log.Contains("!!該当judge_idの引き継ぎデータがサーバーにない"));
        EXPECT_EQ(typed, typedCode);
    }
    server->Set("takeover.daysLater", "0");
    server->SetFault(Rest("takeover/loadTakeover"), VQTest::Fault::Http500);
    m->errorDialog->SetActive(false);
    Download(*m, code);
    EXPECT_TRUE(m->errorDialog->ActiveSelf());
    EXPECT_EQ(reloads, 0);
    EXPECT_EQ(Dump(*holder->dbManager), before);
}

TEST_F(TakeoverTest, DownloadNeedsATypedCodeSendsItAsTypedAndRunsOneAtATime) {
    LoadPlayer();
    auto* m = Screen();
    typed = "";
    // An empty input must do nothing visible, and the ten steps below show that no delayed request
    // follows either.
    m->GetButton();
    EXPECT_FALSE(m->loadingIndicator->ActiveSelf());
    Step(10);
    EXPECT_EQ(server->CountTo(Rest("takeover/loadTakeover")), 0);

    // Holds the answer back until ReleaseSlow, which leaves time to tap again while the request is
    // under way.
    server->SetFault(Rest("takeover/loadTakeover"), VQTest::Fault::Slow);
    typed = "ABC ";
    m->GetButton();
    // This second tap comes before the request has arrived, the third one while the server is
    // holding it. Both must be ignored, so one request is counted.
    m->GetButton();
    ASSERT_TRUE(UntilHeld(1));
    m->GetButton();
    Step(10);
    EXPECT_EQ(server->CountTo(Rest("takeover/loadTakeover")), 1);
    // The space at the end of the typed code is sent along and not trimmed.
    EXPECT_EQ(server->Last(Rest("takeover/loadTakeover"))->fields,
              (vqtest::Fields{{"judge_id", "ABC "}, {"set1", "get"}, {"ver", "123"}, {"int01", "1"}}));
    EXPECT_EQ(TakeoverManager::JudgeId, "ABC ");
    server->ReleaseSlow();
    ASSERT_TRUE(StepUntilReal([&] { return !m->Downloading(); }));
    // No one uploaded under this code, so the single download ends in the error.
    EXPECT_TRUE(m->errorDialog->ActiveSelf());
}

TEST_F(TakeoverTest, UploadNeedsALoadedStateAndACodeInTheAnswer) {
    auto* m = Screen();
    Utility::GenerateId.Set("G1");
    m->SetButton();  // nothing loaded yet
    Step(5);
    EXPECT_EQ(server->CountTo(Rest("takeover/insertTakeover")), 0);
    EXPECT_TRUE(m->sendErrorDialog->ActiveSelf());

    LoadPlayer();
    // Both faults let the request arrive and then spoil the answer. These are the two uploads
    // counted at the end of the test.
    for (auto fault : {VQTest::Fault::Http500, VQTest::Fault::NotJson}) {
        m->sendErrorDialog->SetActive(false);
        server->SetFault(Rest("takeover/insertTakeover"), fault);
        Upload(*m);
        EXPECT_TRUE(m->sendErrorDialog->ActiveSelf());
        // An answer without a usable code must not open the code dialog.
        EXPECT_FALSE(m->codeDialog->ActiveSelf());
    }
    server->ClearFaults();
    server->Set("echo.body", R"({"status":true,"eof":true})");
    // No id: no upload at all, and the error.
    Utility::GenerateId.Set("");
    m->sendErrorDialog->SetActive(false);
    m->SetButton();
    EXPECT_TRUE(m->sendErrorDialog->ActiveSelf());
    Step(3);
    // Still the two from the faulty answers: neither the tap before loading nor the tap without an
    // id sent anything.
    EXPECT_EQ(server->CountTo(Rest("takeover/insertTakeover")), 2);
}

TEST_F(TakeoverTest, NoSaveReachesTheDatabaseBetweenTheInstallAndTheReload) {
    Utility::GenerateId.Set("G-A");
    LoadPlayer();
    UserSave::StatusCoin = 800;
    auto* m = Screen();
    const std::string code = Upload(*m);
    // Saved after the upload, so that the 800 found in the database later can only have come from
    // the install.
    UserSave::StatusCoin = 5;
    UserSave::SaveUserAll();
    m->reloadGame = [this] { ++reloads; };  // the reload has not happened yet
    Download(*m, code);
    ASSERT_EQ(reloads, 1);
    // The new rows are on disk while memory still holds the old player; a save now would write the
    // old values over them.
    EXPECT_TRUE(UserSave::SavesHeld);
    UserSave::StatusCoin = 1;  // the old state still in memory
    Platform::LogCapture log;
    UserSave::SaveUserAll();
    UserSave::SaveDog();
    RankingManager::InsertRanking();  // the pond's save pushes the ranking values too
    EXPECT_TRUE(log.Contains("refused"));
    EXPECT_TRUE(log.Contains("RankingManager.InsertRanking : refused"));
    Step(5);
    EXPECT_EQ(server->CountTo(Rest("ranking/replaceRanking")), 0);
    // Asks the database itself, since memory says 1 at this point. 800 shows that neither the
    // earlier 5 nor the refused 1 is there.
    EXPECT_EQ(std::get<std::int64_t>(holder->dbManager->QueryScalar(" SELECT user_current_coin FROM tbl_user")), 800);
    // Does what the held-back reload would have done: it loads the installed state over the 1 in
    // memory and lets saves through again.
    UserSave::Initialize();
    EXPECT_FALSE(UserSave::SavesHeld);
    EXPECT_EQ(UserSave::StatusCoin, 800);
}

TEST_F(TakeoverTest, AKillInTheMiddleOfAnInstallLeavesThePreviousStateWhole) {
    Utility::GenerateId.Set("G-A");
    LoadPlayer();
    UserSave::StatusCoin = 4321;
    UserSave::SaveUserAll();
    UserSave::TakeoverSelect();
    Takeover::Status row;
    row.generateId = "G-A";
    auto t1 = TakeoverListTable{UserSave::UserList,    UserSave::UserWoolList,  UserSave::UserSheepList,
                                UserSave::UserDogList, UserSave::UserItemsList, UserSave::UserAchieveList};
    // Differs from the saved 4321, so an install that got only part of the way would show up in
    // the dump.
    t1.UserList[0].user_current_coin = 99;
    row.strings[0] = TakeoverPayload::Write(t1);
    row.strings[1] = TakeoverPayload::Write(TakeoverListTable2{UserSave::UserAquariumFishList, UserSave::UserAquariumSellList});
    row.strings[2] = TakeoverPayload::Write(TakeoverListTable3{
        UserSave::UserNewDogPictureList, UserSave::UserNewFishPictureList, UserSave::NewUser2List,
        UserSave::ExNewFishPictureList, UserSave::ExAchieveList, UserSave::ExWoolList});
    row.strings[3] = TakeoverPayload::BuildSettings();
    const TableDump before = Dump(*holder->dbManager);
    const std::string path = holder->DatabasePath();
    // Kills early, in the middle and late. The install must run at least 250 statements, and if it
    // becomes shorter the check for a signal below fails instead of passing without a kill.
    for (int killAt : {3, 60, 150, 250}) {
        SCOPED_TRACE(killAt);
        // The child gets a copy of the memory and the kill hits it alone, so the parent can go on
        // to inspect the file.
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            int statements = 0;
            holder->dbManager->SetTrace([&](const std::string&) {
                // SIGKILL cannot be caught, so no destructor and no rollback runs in the child.
                // What is left on disk is what a sudden end of the process would leave.
                if (++statements == killAt) raise(SIGKILL);
            });
            std::string error;
            TakeoverInstall::Install(row, error);
            // Reached only if the kill never came. _exit leaves without exit handlers, so the
            // child does not go on as a second test run.
            _exit(0);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the install ended before statement " << killAt;
        // A new connection opens the file as a restarted process would, so an unfinished
        // transaction is dealt with by SQLite itself.
        Platform::SqliteConnection db(path);
        EXPECT_EQ(std::get<std::string>(db.QueryScalar("PRAGMA integrity_check")), "ok");
        // The integrity check covers the structure of the file, this comparison its contents:
        // nothing of the 99 coins may have stayed.
        EXPECT_EQ(Dump(db), before);
    }
}

TEST_F(TakeoverTest, TheBuiltScreenShowsTheCodeDialogWithTheCode) {
    Utility::GenerateId.Set("G-A");
    LoadPlayer();
    Platform::GameObject* ui = Platform::CreateUIRoot();
    TakeoverManager* m = OnlineScreens::BuildTakeover(ui, 0, 0);
    m->gameObject()->SetActive(true);
    m->SetButton();
    // Asks for the hierarchy and not just the object's own flag, since the dialog is invisible if
    // a parent is inactive.
    ASSERT_TRUE(StepUntilReal([&] { return m->codeDialog->ActiveInHierarchy(); }));
    // Further steps let the opening of the dialog run its course before opacity and size are
    // measured.
    Step(30);
    EXPECT_TRUE(m->codeDialog->ActiveInHierarchy());
    EXPECT_EQ(m->codeLabel->text.size(), 12u);
    EXPECT_TRUE(m->codeLabel->IsActiveAndEnabled());
    // An active label can still be transparent, so its resulting alpha is checked as well.
    EXPECT_GT(m->codeLabel->FinalAlpha(), 0.9f);
    Platform::GameObject* frame = m->codeDialog->FindChild("Frame");
    ASSERT_TRUE(frame);
    // The frame must have reached about full size; the tolerance of 0.05 allows for an animation
    // that has not quite settled.
    EXPECT_NEAR(frame->transform().localScale.x, 1.0f, 0.05f);
}
