// The ad table: its device copy, the network draw per placement, and its fetch from the server.
#include <gtest/gtest.h>

#include "device/AdManager.h"
#include "online/JsonManager.h"
#include "platform/Config.h"
#include "platform/PreferenceStore.h"
#include "support/ServerFixture.h"

using Morva::AdTable;
using Morva::AdTableCache;
using Morva::Android::Ad::AdManager;

namespace {

// Checks how ad rows are kept as text, how a weighted draw picks a network for a placement, and
// how a fetched table replaces or falls back on the stored one. Row builds a table row from up to
// five weights, padding the rest with zeros. AdManager keeps its table, connection flag and
// callback in static members, so the fixtures reset them around each test. The draw tests put a
// table in place directly and count what Judge answers. The fetch tests run a real AdManager
// against the test server and collect the answers it gives.
AdTable::Status Row(int id, int active, std::vector<int> w) {
    w.resize(5);
    return AdTable::Status(id, active, w[0], w[1], w[2], w[3], w[4], "", "", "", "", "");
}

// A row is its id, its active flag, five weights and five strings, joined by commas with no mark
// between rows. The empty slot in the middle leaves nothing behind, so two rows give 24 fields.
TEST(AdTableCopy, TheTextIsTwelveFieldsARowAndStringsKeepTheirCommas) {
    AdTable t({Row(1, 1, {60, 40}), std::nullopt, Row(2, 1, {100})});
    EXPECT_EQ(AdTableCache::Write(t), "1,1,60,40,0,0,0,,,,,,2,1,100,0,0,0,0,,,,,");
    // The strings hold the separator, a bare percent sign and a ready-made "%2C". The last must
    // come back as those three characters and not as a comma, so an escape has to cover the
    // percent sign too.
    AdTable::Status s(4, 1, 100, 0, 0, 0, 0, "https://a.example/x?a=1,b=2", "50%, off", "%2C", "", "e");
    // Set to a non-zero value so that the zero read back shows the field was dropped.
    s.state06 = 50;
    const auto back = AdTableCache::Read(AdTableCache::Write(AdTable({s, Row(5, 0, {1, 2, 3, 4, 5})})));
    ASSERT_TRUE(back);
    ASSERT_EQ(back->list.size(), 2u);
    EXPECT_EQ(back->list[0]->string01, "https://a.example/x?a=1,b=2");
    EXPECT_EQ(back->list[0]->string02, "50%, off");
    EXPECT_EQ(back->list[0]->string03, "%2C");
    EXPECT_EQ(back->list[0]->string05, "e");
    EXPECT_EQ(back->list[0]->state06, 0);  // not kept on the device
    EXPECT_EQ(back->list[1]->state05, 5);
}

TEST(AdTableCopy, BadNumbersReadAsZeroAndAnIncompleteRowIsDropped) {
    // With twelve fields a row, the second text has 25 fields: two full rows and a lone 9 that is
    // dropped. In the third, "x" and a number too large for an int both read as 0. A leading minus
    // is accepted, but "+5" reads as 0.
    struct Case {
        std::string text;
        size_t rows;
        int firstId, firstState01;
    } cases[] = {
        {"", 0, 0, 0},
        {"1,1,60,40,0,0,0,,,,,,2,1,100,0,0,0,0,,,,,,9", 2, 1, 60},
        {"x,1,99999999999,40,0,0,0,,,,,", 1, 0, 0},
        {"-3,1,+5,40,0,0,0,,,,,", 1, -3, 0},
        {"1,1,60", 0, 0, 0},
    };
    for (const auto& c : cases) {
        const auto t = AdTableCache::Read(c.text);
        // Empty text means no table at all, while "1,1,60" gives a table that has no rows. Callers
        // can tell the two apart.
        if (c.text.empty()) {
            EXPECT_FALSE(t);
            continue;
        }
        ASSERT_TRUE(t) << c.text;
        ASSERT_EQ(t->list.size(), c.rows) << c.text;
        // With no rows there is no first element to look at.
        if (c.rows) {
            EXPECT_EQ(t->list[0]->id, c.firstId) << c.text;
            EXPECT_EQ(t->list[0]->state01, c.firstState01) << c.text;
        }
    }
}

class AdDraw : public vqtest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        AdManager::ResetForTests();
        Platform::Config::Clear();
    }
    // The table and the configuration are static and would outlive the test, so they are cleared
    // again here, before the base fixture shuts down.
    void TearDown() override {
        AdManager::ResetForTests();
        Platform::Config::Clear();
        EngineTest::TearDown();
    }
    // Shares of networks 0 (none) .. 10 over many draws for one placement.
    std::vector<double> Shares(int placement, int n = 20000) {
        std::vector<double> share(11, 0);
        // Each draw adds 1/n to the slot of the network it chose, so the eleven slots sum to about
        // 1 and can be read as probabilities.
        for (int i = 0; i < n; ++i)
            AdManager::Judge(placement, [&](int k, const AdTable::Status*) { share[static_cast<size_t>(k)] += 1.0 / n; });
        return share;
    }
};

// A weight takes that many points out of 100, cut down to what is still left, and the remainder
// goes to network 0. {30, 30} gives 0.3, 0.3 and 0.4 for none; in {50, 50, 50} the third finds
// nothing left; 120 counts as the whole; -5 takes nothing.
TEST_F(AdDraw, EachWeightIsAPercentOfWhatTheWeightsBeforeItLeft) {
    struct Case {
        std::vector<int> weights;
        std::vector<double> expected;  // networks 0 (none), 1, 2, 3
    } cases[] = {
        {{60, 40}, {0, 0.6, 0.4, 0}},       {{30, 30}, {0.4, 0.3, 0.3, 0}},
        {{100, 50}, {0, 1, 0, 0}},          {{50, 50, 50}, {0, 0.5, 0.5, 0}},
        {{120, 10}, {0, 1, 0, 0}},          {{0, -5, 70}, {0.3, 0, 0, 0.7}},
    };
    for (const auto& c : cases) {
        AdManager::AdTable = AdTable({Row(1, 1, c.weights)});
        const auto s = Shares(1);
        // With 20000 draws the standard deviation of a share is at most about 0.0035, so a
        // tolerance of 0.02 leaves more than five of them and a chance failure is very unlikely.
        for (size_t k = 0; k < c.expected.size(); ++k) EXPECT_NEAR(s[k], c.expected[k], 0.02) << c.weights[0] << " k" << k;
    }
    AdManager::AdTable = AdTable({Row(1, 0, {100})});
    AdManager::Judge(1, [](int k, const AdTable::Status* row) {
        EXPECT_EQ(k, 0);
        ASSERT_NE(row, nullptr);  // a switched-off placement still answers with its row
    });
    // Without a table the callback still runs, with network 0 and a null row, so a receiver has to
    // check the row before reading it.
    AdManager::AdTable.reset();
    AdManager::Judge(1, [](int k, const AdTable::Status* row) {
        EXPECT_EQ(k, 0);
        EXPECT_EQ(row, nullptr);
    });
}

// Row 1 draws network 1 and row 1001 draws network 2, so the network reveals which row was used.
// Abroad without row 1001, the plain row 1 still answers.
TEST_F(AdDraw, OutsideJapanThePlacementsRowPlus1000IsUsedWhenThereIsOne) {
    struct Case {
        const char* country;
        bool abroadRow;
        int network;
    } cases[] = {{"JP", true, 1}, {"US", true, 2}, {"US", false, 1}};
    for (const auto& c : cases) {
        Platform::Config::Set("device.countryCode", c.country);
        std::vector<std::optional<AdTable::Status>> rows{Row(1, 1, {100})};
        if (c.abroadRow) rows.push_back(Row(1001, 1, {0, 100}));
        AdManager::AdTable = AdTable(rows);
        // -1 is no network number, so the comparison also fails if the callback never runs.
        int got = -1;
        AdManager::Judge(Morva::AdSetting::BannerMediation, [&](int k, const AdTable::Status*) { got = k; });
        EXPECT_EQ(got, c.network) << c.country << " " << c.abroadRow;
    }
}

class AdTableFetch : public vqtest::ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        AdManager::ResetForTests();
        Platform::Config::Clear();
        // Has to follow Clear, which would wipe the address again and leave the requests without
        // the test server.
        Platform::Config::Set("server.game", server->BaseUrl());
        server->Set("adtable.list", "");
        server->Set("adtable.shape", "");
    }
    void TearDown() override {
        AdManager::ResetForTests();
        Platform::Config::Clear();
        ServerTest::TearDown();
    }
    // A new run: the run's state is gone, the device's copy stays.
    void NewRun() {
        AdManager::ResetForTests();
        // Reads the preferences anew, so the next run sees only what was really stored.
        Platform::PreferenceStore::Reload();
    }
    // Starts an ad manager (and a request host) and waits for the table's answers.
    std::vector<bool> Fetch(bool asks = true) {
        std::vector<bool> heard;
        // The callback holds a reference to the local vector, which is why it is taken away again
        // before this method returns.
        AdManager::StartExecute = [&heard](const std::optional<AdTable>& t) { heard.push_back(t.has_value()); };
        engine->BeginBuild();
        Platform::GameObject::Create("JsonManager")->AddComponent<Morva::JsonManager>();
        Platform::GameObject* o = Platform::GameObject::Create("AdManager");
        o->AddComponent<AdManager>();
        engine->EndBuild();
        // An answer alone is not enough when a request is expected, so the wait also covers its
        // arrival at the server. With asks false no request will come, and waiting for one would
        // never succeed.
        StepUntilReal([&] { return !heard.empty() && (!asks || server->CountTo("/Ondrelle/rest/ad/loadAdTable") > 0); });
        // Leaves room for a second answer, such as the pair of "none" answers when there is
        // neither server nor copy.
        Step(3);
        Platform::Engine::DestroyImmediate(o);
        AdManager::StartExecute = nullptr;
        return heard;
    }
};

TEST_F(AdTableFetch, TheServersTableIsUsedAndKeptAndAnOfflineRunDrawsFromTheCopy) {
    EXPECT_EQ(Fetch(), std::vector<bool>{true});
    EXPECT_TRUE(AdManager::IsConnect);
    ASSERT_TRUE(AdManager::AdTable);
    EXPECT_EQ(AdManager::AdTable->list.size(), 16u);
    const auto req = server->Last("/Ondrelle/rest/ad/loadAdTable");
    ASSERT_TRUE(req);
    EXPECT_EQ(req->Field("a"), "a");
    const std::string copy = Platform::PreferenceStore::GetString(AdManager::OldAdTableKey);
    EXPECT_NE(copy.find("その他のアプリ"), std::string::npos);

    // One fault fails at the HTTP level, the other delivers a body that cannot be parsed. Both
    // must end with the 16 stored rows in use and IsConnect false.
    for (VQTest::Fault f : {VQTest::Fault::Http500, VQTest::Fault::NotJson}) {
        NewRun();
        server->SetFault(f);
        const auto heard = Fetch();
        ASSERT_FALSE(heard.empty());
        EXPECT_TRUE(heard.front());
        EXPECT_FALSE(AdManager::IsConnect);
        ASSERT_TRUE(AdManager::AdTable);
        EXPECT_EQ(AdManager::AdTable->list.size(), 16u);
        EXPECT_EQ(AdManager::AdTable->list[3]->string01, "https://velloquin.example.org/more");
        server->ClearFaults();
    }
}

TEST_F(AdTableFetch, AReplyWhoseListIsNoArrayKeepsTheCopy) {
    Fetch();
    const std::string copy = Platform::PreferenceStore::GetString(AdManager::OldAdTableKey);
    NewRun();
    server->Set("adtable.shape", "1");
    const auto heard = Fetch();
    ASSERT_FALSE(heard.empty());
    // The stored text has to be identical to the one from the first run: a reply that cannot be
    // used must not overwrite a good copy.
    EXPECT_EQ(Platform::PreferenceStore::GetString(AdManager::OldAdTableKey), copy);
    ASSERT_TRUE(AdManager::AdTable);  // the final step falls back on the copy
    EXPECT_FALSE(AdManager::IsConnect);
}

TEST_F(AdTableFetch, WithNeitherServerNorCopyTheWaitingHearNoneTwiceAndTheNextStartAsksAgain) {
    server->SetFault(VQTest::Fault::Http500);
    EXPECT_EQ(Fetch(), (std::vector<bool>{false, false}));
    EXPECT_FALSE(AdManager::AdTable);
    server->ClearFaults();
    // The failed run's requests are forgotten, so the count of 1 below belongs to the second start
    // alone.
    server->ClearRequests();
    EXPECT_EQ(Fetch(), std::vector<bool>{true});
    EXPECT_EQ(server->CountTo("/Ondrelle/rest/ad/loadAdTable"), 1);
    // Once a table is in use, a later start uses it without asking.
    server->ClearRequests();
    // Passing false keeps Fetch from waiting for a request that must not come.
    EXPECT_EQ(Fetch(false), std::vector<bool>{true});
    EXPECT_EQ(server->CountTo("/Ondrelle/rest/ad/loadAdTable"), 0);
}

} // namespace
