/*
 * Checks how LocalizationCustom turns a text table into texts per language, picks one for a key
 * and tells listeners about changes. Most tests pass a small CSV to UseTable, which only installs
 * the load function; the first lookup or an explicit LoadDictionary then reads it. That state is
 * static and outlives a test object, so the fixture resets it around each test. Two language
 * choices exist side by side: the game-wide LanguageType, and a selected language per slot, slot 0
 * for Type::Normal and slot 1 for Type::Button.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/FileSystem.h"
#include "platform/PreferenceStore.h"
#include "platform/TextAssets.h"
#include "ui/LocalizationFixture.h"

using namespace Platform;
using Type = LocalizationCustom::LocalizeType;
using Text = std::optional<std::string>;

namespace {
class Table : public vqtest::LocalizationTest {
protected:
    // The key's text while the game shows Japanese, then English.
    std::pair<Text, Text> Both(const std::string& key) {
        // 1 reads the first language column, 2 the second. The switch is left at 2 afterwards, so
        // a test that goes on to look up texts has to set it again.
        LocalizeData::LanguageType = 1;
        Text jp = LocalizationCustom::Get(key, Type::Normal);
        LocalizeData::LanguageType = 2;
        Text en = LocalizationCustom::Get(key, Type::Normal);
        return {jp, en};
    }
};

// The closing line feed makes whatever a test appends start as the first data row.
constexpr const char* kHeader = "KEY,Japanese,English\n";
} // namespace

// A key without a row comes back as its own text in both languages, which is how the cases with
// skipped or cut-off rows show that nothing was stored.
TEST_F(Table, ReadsRowsAndCells) {
    struct Case {
        const char* name;
        std::string body;
        std::string key;
        Text jp, en;
    };
    // A row that stops early gives nullopt for the missing language, while a trailing comma still
    // makes a cell. Inside quotes a comma is plain text and a doubled quote stands for one. A CR
    // LF inside quotes becomes two line feeds, but between rows it leaves nothing in the texts.
    const std::vector<Case> cases = {
        {"plain", "k,ja,en", "k", "ja", "en"},
        {"only the first text", "k,ja", "k", "ja", std::nullopt},
        {"trailing empty cell", "k,ja,", "k", "ja", ""},
        {"cells beyond the languages", "k,a,b,c,d", "k", "a", "b"},
        {"quoted comma and quotes", "k,\"a, \"\"b\"\"\",en", "k", "a, \"b\"", "en"},
        {"quoted over a line feed", "k,\"one\ntwo\",en", "k", "one\ntwo", "en"},
        {"quoted over CR LF", "k,\"one\r\ntwo\",en", "k", "one\n\ntwo", "en"},
        {"backslash n", "k,a\\nb,\"c\\nd\"", "k", "a\nb", "c\nd"},
        {"CR LF rows", "x,1,2\r\nk,ja,en\r\n", "k", "ja", "en"},
        {"blank lines and control bytes", "\n\n\x01\tk,ja,en\n\n", "k", "ja", "en"},
        {"an empty key is skipped", ",ja,en", "", "", ""},
        {"a single cell is skipped", "lonely", "lonely", "lonely", "lonely"},
        {"an open quote ends the table", "k,ja,en\nm,\"open,en\nn,1,2", "m", "m", "m"},
        {"rows before an open quote stay", "k,ja,en\nm,\"open,en", "k", "ja", "en"},
    };
    for (const Case& c : cases) {
        // The loaded table is static, so without the reset later cases would still read the first
        // case's rows.
        ResetLocalization();
        UseTable(std::string(kHeader) + c.body);
        auto [jp, en] = Both(c.key);
        EXPECT_EQ(jp, c.jp) << c.name;
        EXPECT_EQ(en, c.en) << c.name;
    }
}

TEST_F(Table, KeepsOnlyAsManyTextsAsLanguagesAndTheLaterOfTwoRows) {
    UseTable(std::string(kHeader) + "k,a,b,c\ndup,first,1\ndup,second,2\n");
    // No lookup has run yet, so dictionary() itself loads the table. Row k has three texts for two
    // languages, and c is dropped.
    EXPECT_EQ(LocalizationCustom::dictionary().at("k").size(), 2u);
    EXPECT_EQ(Both("dup"), (std::pair<Text, Text>{"second", "2"}));
    EXPECT_EQ(logs->Count("Localization key 'dup' is already present"), 1);
    EXPECT_EQ(lastName, "Localization");
}

TEST_F(Table, WithoutATableEveryLookupReportsAndTheLoadIsNotRetried) {
    // Both sources fail to load: the first gives no text at all, the second has a header that
    // names no language.
    for (Text source : {Text{std::nullopt}, Text{"KEY\nk,1"}}) {
        ResetLocalization();
        logs->Clear();
        table = source;
        loads = 0;
        // UseTable takes a plain string and cannot express a source without text, so this function
        // hands back the optional as it is.
        LocalizationCustom::loadFunction = [this](const std::string&) -> Text {
            ++loads;
            return table;
        };
        EXPECT_EQ(LocalizationCustom::Get("k", Type::Normal), std::nullopt);
        EXPECT_EQ(LocalizationCustom::Get("k", Type::Button), std::nullopt);
        EXPECT_FALSE(LocalizationCustom::Exists("k", Type::Normal));
        // Each of the two Get calls logs the missing data, while Exists adds no line.
        EXPECT_EQ(logs->Count("No localization data present"), 2);
        EXPECT_EQ(loads, 1);
        EXPECT_FALSE(LocalizationCustom::LoadDictionary(""));
    }
}

TEST_F(Table, TheGameWideSwitchPicksTheColumnWhateverTheSlotSelected) {
    UseTable(std::string(kHeader) + "k,ja,en\n");
    // Nothing to select from before the table is read.
    EXPECT_FALSE(LocalizationCustom::SelectLanguage("English", Type::Normal));
    ASSERT_TRUE(LocalizationCustom::LoadDictionary(""));
    ASSERT_TRUE(LocalizationCustom::SelectLanguage("English", Type::Normal));
    // Slot 0 is on English here and on Japanese below, yet the pair is the same: for a plain key
    // LanguageType picks the column.
    EXPECT_EQ(Both("k"), (std::pair<Text, Text>{"ja", "en"}));
    ASSERT_TRUE(LocalizationCustom::SelectLanguage("Japanese", Type::Normal));
    EXPECT_EQ(Both("k"), (std::pair<Text, Text>{"ja", "en"}));
    // With a table loaded an unknown key comes back as itself, unlike the nullopt given when no
    // table could be loaded.
    EXPECT_EQ(LocalizationCustom::Get("missing", Type::Button), "missing");
}

// For a Button lookup the control scheme extends the key: Touch finds "605 Mobile" and Controller
// "605 Controller". The variant's text comes from the slot's selected column, not from
// LanguageType, which stays at 2 throughout.
TEST_F(Table, TouchAndControllerVariantsWinAndFollowTheSlotsColumn) {
    UseTable(std::string(kHeader) + "605,jp,en\n605 Mobile,jp-touch,en-touch\n605 Controller,jp-pad,en-pad\n");
    LocalizeData::LanguageType = 2;
    EXPECT_EQ(LocalizationCustom::Get("605", Type::Button), "en");  // mouse: the plain key
    InputScheme::current = ControlScheme::Touch;
    // The slot starts on the header's first language, so the touch row gives its first text.
    EXPECT_EQ(LocalizationCustom::GetLanguage(Type::Button), "Japanese");
    EXPECT_EQ(LocalizationCustom::Get("605", Type::Button), "jp-touch");
    ASSERT_TRUE(LocalizationCustom::SelectLanguage("English", Type::Button));
    EXPECT_EQ(LocalizationCustom::Get("605", Type::Button), "en-touch");
    InputScheme::current = ControlScheme::Controller;
    EXPECT_EQ(LocalizationCustom::Get("605", Type::Button), "en-pad");
    // An override of the variant wins over its row.
    LocalizationCustom::ReplaceKey("605 Controller", "pad!");
    EXPECT_EQ(LocalizationCustom::Get("605", Type::Button), "pad!");
}

TEST_F(Table, AStoredSlotLanguageTheHeaderLacksFallsBackToTheFirstColumn) {
    // Stored before the first lookup, which loads the table and matches the slot's language
    // against the header.
    PreferenceStore::SetString("Language0", "French");
    UseTable(std::string(kHeader) + "k,ja,en\n");
    LocalizeData::LanguageType = 1;
    EXPECT_EQ(LocalizationCustom::Get("k", Type::Normal), "ja");
    EXPECT_EQ(logs->Count("Language not found: French"), 1);
    // LanguageType 1 gives "ja" by itself, so that text does not prove the fallback; the slot's
    // name and index do.
    EXPECT_EQ(LocalizationCustom::mLanguage[0], "Japanese");
    EXPECT_EQ(LocalizationCustom::mLanguageIndex[0], 0);
    // The slot now holds Japanese, which the header has, so a second lookup has nothing to report.
    LocalizationCustom::Get("k", Type::Normal);
    EXPECT_EQ(logs->Count("Language not found: French"), 1);
}

TEST_F(Table, SelectingALanguageStoresItNotifiesAndBroadcasts) {
    // Counts broadcasts. OnLocalize overrides nothing; the name table from Methods is what lets a
    // broadcast find it.
    struct Ear : Behaviour {
        int heard = 0;
        void OnLocalize() { ++heard; }
        const MethodTable* Methods() const override {
            static const MethodTable t{{"OnLocalize", Method(&Ear::OnLocalize)}};
            return &t;
        }
    };
    GameObject* ui = CreateUIRoot();
    // One listener sits two levels below the UI root and the other on a separate root, so the
    // counts show that the broadcast goes down the hierarchy and beyond the UI root.
    GameObject* deep = GameObject::Create("deep", GameObject::Create("panel", ui));
    Ear* ear = deep->AddComponent<Ear>();
    Ear* rootEar = GameObject::Create("other root")->AddComponent<Ear>();
    int notified = 0;
    LocalizationCustom::onLocalize = [&] { ++notified; };
    UseTable(std::string(kHeader) + "k,ja,en\n");

    ASSERT_TRUE(LocalizationCustom::LoadDictionary(""));
    EXPECT_EQ(notified, 1);  // the load itself notifies
    // Loading calls the onLocalize callback but sends no broadcast; a successful SelectLanguage
    // does both.
    EXPECT_EQ(ear->heard, 0);
    EXPECT_TRUE(LocalizationCustom::SelectLanguage("English", Type::Button));
    EXPECT_EQ(notified, 2);
    EXPECT_EQ(ear->heard, 1);
    EXPECT_EQ(rootEar->heard, 1);
    EXPECT_EQ(PreferenceStore::GetString("Language1"), "English");
    EXPECT_EQ(LocalizationCustom::GetLanguage(Type::Button), "English");

    EXPECT_FALSE(LocalizationCustom::SelectLanguage("Klingon", Type::Button));
    // A failed selection leaves the slot at -1, no column, instead of keeping its earlier one.
    EXPECT_EQ(LocalizationCustom::mLanguageIndex[1], -1);
    EXPECT_EQ(ear->heard, 1);
    EXPECT_TRUE(LocalizationCustom::HasLanguage("Japanese"));
    EXPECT_FALSE(LocalizationCustom::HasLanguage("Klingon"));
    EXPECT_TRUE(LocalizationCustom::Japanese(Type::Normal));
}

// While onLocalize runs, mMerging is set, so a LoadCSV made by the listener merges although it
// passes false, and does not notify. If it did, the listener would load again and recurse without
// end.
TEST_F(Table, AListenerThatLoadsMergesWithoutNotifyingAgain) {
    UseTable(std::string(kHeader) + "k,ja,en\nonly,solo,\n");
    int notified = 0;
    LocalizationCustom::onLocalize = [&] {
        ++notified;
        EXPECT_TRUE(LocalizationCustom::mMerging);
        LocalizationCustom::LoadCSV(std::string("KEY,English,Chinese\nk,en2,zh\nnew,n-en,n-zh\n"), false);
    };
    ASSERT_TRUE(LocalizationCustom::LoadDictionary(""));
    EXPECT_EQ(notified, 1);
    EXPECT_FALSE(LocalizationCustom::mMerging);
    ASSERT_TRUE(LocalizationCustom::onLocalize);
    EXPECT_EQ(*LocalizationCustom::knownLanguages(), (std::vector<std::string>{"Japanese", "English", "Chinese"}));
    const auto& d = LocalizationCustom::dictionary();
    // Columns are matched by language name, not position: English comes first in the merged table
    // but second here, so en2 replaces en, ja stays and zh goes into a new third column.
    EXPECT_EQ(d.at("k"), (LocalizationCustom::Texts{"ja", "en2", "zh"}));
    EXPECT_EQ(d.at("only"), (LocalizationCustom::Texts{"solo", "", "solo"}));  // the new column copies the first text
    EXPECT_EQ(d.at("new"), (LocalizationCustom::Texts{std::nullopt, "n-en", "n-zh"}));

    // Outside a notification, a load without merging replaces the table.
    LocalizationCustom::onLocalize = nullptr;
    // The listener is removed first because, if called, it would merge its own rows into this
    // table and spoil both counts.
    ASSERT_TRUE(LocalizationCustom::LoadCSV(std::string(kHeader) + "z,1,2\n", false));
    EXPECT_EQ(LocalizationCustom::dictionary().size(), 1u);
    EXPECT_EQ(LocalizationCustom::knownLanguages()->size(), 2u);
}

TEST_F(Table, SingleLanguageTablesOverridesAndExists) {
    // Reads lines of the form key = value. The // line is skipped although it holds an equals
    // sign, blanks around key and value are trimmed, a written-out \n becomes a line feed, and the
    // second greet wins.
    LocalizationCustom::Set("English", std::string("// a comment = no\ngreet = hello\nno equals sign\n  two = line\\nbreak  \ngreet = hi\n"),
                            Type::Normal);
    EXPECT_EQ(LocalizationCustom::mOldDictionary,
              (LocalizationCustom::Table{{"greet", "hi"}, {"two", "line\nbreak"}}));
    EXPECT_EQ(PreferenceStore::GetString("Language0"), "English");
    EXPECT_EQ(LocalizationCustom::Get("greet", Type::Normal), "hi");
    EXPECT_TRUE(LocalizationCustom::Exists("two", Type::Normal));
    LocalizationCustom::Set("extra", "more");
    EXPECT_EQ(LocalizationCustom::Get("extra", Type::Normal), "more");

    LocalizationCustom::ReplaceKey("greet", "yo");
    EXPECT_EQ(LocalizationCustom::Get("greet", Type::Normal), "yo");
    LocalizationCustom::ReplaceKey("greet", "");
    EXPECT_EQ(LocalizationCustom::Get("greet", Type::Normal), "hi");
    LocalizationCustom::ReplaceKey("greet", "yo");
    // Overrides lie on top of the table without changing it, so greet reads "hi" again once they
    // are cleared.
    LocalizationCustom::ClearReplacements();
    EXPECT_EQ(LocalizationCustom::Get("greet", Type::Normal), "hi");

    // The asset's name serves as the language name, here for slot 1.
    LocalizationCustom::Load(TextAsset{"German", "greet = hallo"}, Type::Button);
    EXPECT_EQ(LocalizationCustom::GetLanguage(Type::Button), "German");
    EXPECT_EQ(LocalizationCustom::Get("greet", Type::Button), "hallo");
}

TEST_F(Table, ExistsLoadsFirstAndKnowsTouchVariants) {
    UseTable(std::string(kHeader) + "k,ja,en\ntouch Mobile,t,t\n");
    EXPECT_TRUE(LocalizationCustom::Exists("k", Type::Normal));
    EXPECT_EQ(loads, 1);
    // The table has only "touch Mobile" and the scheme is still Mouse, so Exists accepts a touch
    // variant even when touch is not in use.
    EXPECT_TRUE(LocalizationCustom::Exists("touch", Type::Normal));
    EXPECT_FALSE(LocalizationCustom::Exists("nope", Type::Normal));
    // The slot asked for its stored language (default English) and kept it.
    EXPECT_EQ(LocalizationCustom::mLanguage[0], "English");
}

TEST_F(Table, FormatFillsNumberedPlaces) {
    UseTable(std::string(kHeader) + "f,{0}は{1}匹,{0} has {1} {{fish}}\nbad,{2},{2}\n");
    LocalizeData::LanguageType = 2;
    // LanguageType picks the template, the number 3 is turned into text, and doubled braces come
    // out as single ones.
    EXPECT_EQ(LocalizationCustom::Format("f", Type::Normal, "Pochi", 3), "Pochi has 3 {fish}");
    LocalizeData::LanguageType = 1;
    EXPECT_EQ(LocalizationCustom::Format("f", Type::Normal, std::vector<std::string>{"ポチ", "3"}), "ポチは3匹");
    // A place without a parameter leaves the text as it stands, with a log line.
    EXPECT_EQ(LocalizationCustom::Format("bad", Type::Normal, "x"), "{2}");
    EXPECT_TRUE(logs->Contains("does not fit"));
}

TEST_F(Table, TheShippedTableHasEveryKeyTheGameReadsInBothLanguages) {
    ASSERT_TRUE(TextAssets::Load("Localization")) << "no texts/Localization.csv under " << FileSystem::AssetRoot();
    EXPECT_FALSE(TextAssets::Load("NoSuchText"));
    // No load function: the first lookup reads the resource by name.
    ASSERT_TRUE(LocalizationCustom::knownLanguages());
    EXPECT_EQ(*LocalizationCustom::knownLanguages(), (std::vector<std::string>{"Japanese", "English"}));
    // Loading logs repeated keys, so a log without that line shows that the shipped table has no
    // duplicates.
    EXPECT_FALSE(logs->Contains("already present"));
    for (const char* key : {"271", "272", "605", "606", "607", "608", "609", "610", "627", "637"}) {
        auto [jp, en] = Both(key);
        ASSERT_TRUE(jp && en) << key;
        EXPECT_FALSE(jp->empty()) << key;
        EXPECT_FALSE(en->empty()) << key;
        // Catches an untranslated row, and also a key with no row: its lookup returns the key
        // itself in both languages, so the two would be equal.
        EXPECT_NE(*jp, *en) << key;
        // Japanese texts carry Japanese characters; English ones are plain ASCII.
        EXPECT_TRUE(std::any_of(jp->begin(), jp->end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; })) << key;
        // Where char is signed, a UTF-8 byte of 0x80 or more is negative and would pass as ASCII;
        // the cast compares the real byte value.
        EXPECT_TRUE(std::all_of(en->begin(), en->end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) << key;
    }
    // The contact form's default topic is the first topic.
    LocalizeData::LanguageType = 1;
    // The scheme is Mouse after the reset, so this Button lookup uses the plain key and its column
    // follows LanguageType.
    EXPECT_EQ(LocalizationCustom::Get("605", Type::Button), "未反映商品");
    LocalizeData::LanguageType = 2;
    EXPECT_EQ(LocalizationCustom::Get("605", Type::Button), "Item not received");
}
