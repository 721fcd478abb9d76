/*
 * Pins down the edge results of the string helpers, the XML reader and the enum label helpers.
 * Most checks concern input that is null, empty, too short or malformed, where callers depend on a
 * quiet result rather than an error. XML that is not well formed is the exception and must throw.
 * The label test edits a table shared by the whole process and has to put it back before it ends.
 */
#include <gtest/gtest.h>

#include "framework/Ext.h"
#include "framework/StringCustom.h"
#include "platform/Log.h"

using Morva::StringCustom;

TEST(StringCustom, Substrings) {
    struct Case {
        std::string got, want;
    };
    // SubstringMiddle counts from 1: start 2 and length 3 in "abcdef" give "bcd". A length past
    // the end is cut, so start 5 and length 9 give "ef", and a start past the end gives empty
    // text.
    const std::vector<Case> cases = {
        {StringCustom::SubstringLeft("{abc}", 1), "{"},
        {StringCustom::SubstringRight("{abc}", 1), "}"},
        {StringCustom::SubstringLeft("ab", 5), "ab"},
        {StringCustom::SubstringRight("ab", 5), "ab"},
        {StringCustom::SubstringLeft("", 1), ""},
        {StringCustom::SubstringMiddle("abcdef", 2, 3), "bcd"},
        {StringCustom::SubstringMiddle("abcdef", 5, 9), "ef"},
        {StringCustom::SubstringMiddle("abc", 4), ""},
        {StringCustom::SubstringMiddle("abc", 3), "c"},
        {StringCustom::SubstringMiddle("abc", 1), "abc"},
        // UTF-16 units: a Japanese character is one, a character outside the BMP two.
        {StringCustom::SubstringLeft("日本語", 2), "日本"},
        {StringCustom::SubstringRight("日本語}", 1), "}"},
        {StringCustom::SubstringMiddle("あいうえお", 2, 2), "いう"},
        {StringCustom::SubstringLeft("😀x", 2), "😀"},
        {StringCustom::SubstringRight("x😀", 2), "😀"},
    };
    // The cases share one assertion, so the index is printed to show which row failed.
    for (size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(cases[i].got, cases[i].want) << "case " << i;
    // 1 + 1 + 2 units, although the same text takes 1 + 3 + 4 = 8 bytes in UTF-8.
    EXPECT_EQ(StringCustom::Utf16Length("a日😀"), 4);
}

TEST(StringCustom, AppendHasStringAndCompare) {
    // An empty list or an empty first argument makes the whole result empty.
    EXPECT_EQ(StringCustom::Append("x", std::vector<std::string>{}), "");
    EXPECT_EQ(StringCustom::Append("", std::vector<std::string>{"a"}), "");
    const std::string a = "a", empty, b = "b", x = "x";
    // Null and empty parts add nothing, and the first argument goes in front once, not before each
    // part: "xab".
    std::vector<const std::string*> parts = {&a, &empty, nullptr, &b};
    EXPECT_EQ(StringCustom::Append(&x, &parts), "xab");
    EXPECT_EQ(StringCustom::Append(nullptr, &parts), "");
    EXPECT_EQ(StringCustom::Append(&parts), "ab");
    // Elements that are not strings, such as the 5, are skipped.
    EXPECT_EQ(StringCustom::Append(std::vector<std::any>{std::string("a"), 5, std::string("b")}), "ab");

    // An empty search text counts as not found, unlike std::string::find, which would report
    // position 0.
    EXPECT_FALSE(StringCustom::HasString("abc", ""));
    EXPECT_TRUE(StringCustom::HasString("abc", "bc"));
    EXPECT_FALSE(StringCustom::HasString(nullptr, &a));

    EXPECT_TRUE(StringCustom::CompareLikeSize("ABC", "abc"));
    EXPECT_FALSE(StringCustom::CompareLikeSize("ABC", "abd"));
    // Two nulls compare equal, but a null never equals the one real string tried here.
    EXPECT_TRUE(StringCustom::CompareLikeSize(nullptr, nullptr));
    EXPECT_FALSE(StringCustom::CompareLikeSize(&a, nullptr));
}

TEST(StringCustom, OrderReplace) {
    EXPECT_EQ(StringCustom::OrderReplace("#0 and #1", {"a", "b"}), "a and b");
    // An empty replacement leaves its mark in the text instead of deleting it.
    EXPECT_EQ(StringCustom::OrderReplace("#0 and #1", {"", "b"}), "#0 and b");
    // #10 is reached by index 1 first.
    std::vector<std::string> eleven = {"a", "B", "c", "d", "e", "f", "g", "h", "i", "j", "K"};
    // Index 0 looks for "#0", which is not in "#10". Index 1 then turns "#1" into "B" and leaves
    // the 0, so K at index 10 finds no mark.
    EXPECT_EQ(StringCustom::OrderReplace("#10", eleven), "B0");
    // A replacement that brings in a later mark is replaced again.
    EXPECT_EQ(StringCustom::OrderReplace("#0", {"x#2", "", "y"}), "xy");
    const std::string before = "#0";
    EXPECT_EQ(StringCustom::OrderReplace(&before, nullptr), "#0");
    EXPECT_EQ(StringCustom::OrderReplace("", {"a"}), "");
}

namespace {
// The defaults differ from the values in the test XML, so a field the reader left alone can be
// told from one it set.
struct Settings {
    int volume = -1;
    bool muted = false;
    std::string name = "unset";
    std::optional<int> level = 3;
    // Connects element names to members for the reader. The table is a function-local static, so
    // it is built once, on first use.
    static const Platform::FieldTable<Settings>& Fields() {
        static const Platform::FieldTable<Settings> t{
            Platform::F("volume", &Settings::volume), Platform::F("muted", &Settings::muted),
            Platform::F("name", &Settings::name), Platform::F("level", &Settings::level)};
        return t;
    }
};
} // namespace

TEST(StringCustom, ToXmlObject) {
    // One document combines a declaration, a comment, a namespace, an entity, a character
    // reference, CDATA, a nil element and an element with no matching field, which must be
    // ignored.
    auto s = StringCustom::ToXmlObject<Settings>(
        "<?xml version=\"1.0\"?>\n<!-- saved -->\n<Settings xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">"
        "<volume>7</volume><muted>true</muted><name>A &amp; B &#x65E5;<![CDATA[<x>]]></name>"
        "<level xsi:nil=\"true\"/><unknown>1</unknown></Settings>");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->volume, 7);
    EXPECT_TRUE(s->muted);
    EXPECT_EQ(s->name, "A & B 日<x>");
    // The field starts at 3, so being empty shows that xsi:nil cleared it.
    EXPECT_FALSE(s->level);
    auto partial = StringCustom::ToXmlObject<Settings>("<Settings><volume>x</volume></Settings>");
    // Text that is not a number leaves the default in place and does not throw.
    EXPECT_EQ(partial->volume, -1);
    EXPECT_EQ(partial->name, "unset");
    // In order: no document, an unclosed element, a mismatched end tag, an unknown entity, two
    // root elements and an unquoted attribute value.
    for (const char* bad : {"", "<a>", "<a></b>", "<a>&bogus;</a>", "<a/><b/>", "<a x=1/>"})
        EXPECT_THROW(StringCustom::ToXmlObject<Settings>(bad), std::runtime_error) << bad;
}

TEST(Ext, LabelsAndThrowIf) {
    EXPECT_EQ(Morva::Ext::ToLabel(GooglePlayGamesLeaderboardId::UserStageClear).size(), 18u);
    // Two members share each value; the value names one of them.
    EXPECT_EQ(Morva::Ext::ToLabel(GooglePlayGamesAchievementId::UserStageClear50),
              Morva::Ext::ToLabel(GooglePlayGamesAchievementId::LocalStageClear50));
    EXPECT_NE(Morva::Ext::ToLabel(GooglePlayGamesAchievementId::LocalStageClear100),
              Morva::Ext::ToLabel(GooglePlayGamesAchievementId::LocalStageClear50));
    // This is a reference to the live table, so the copy in saved is needed to undo the edit
    // below.
    auto& members = Morva::EnumMembers<GooglePlayGamesLeaderboardId>();
    auto saved = members;
    members[0].label.reset();
    try {
        Morva::Ext::ToLabel(GooglePlayGamesLeaderboardId::UserStageClear);
        ADD_FAILURE() << "no error for an unlabelled member";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "属性が設定されていません。");
    }
    // Without this, later ToLabel calls in the same process would meet the member that lost its
    // label.
    members = saved;
    // The value is passed through when the predicate is false; otherwise the given exception is
    // thrown.
    EXPECT_EQ(Morva::Ext::ThrowIf(5, [](int v) { return v < 0; }, std::runtime_error("neg")), 5);
    EXPECT_THROW(Morva::Ext::ThrowIf(-1, [](int v) { return v < 0; }, std::runtime_error("neg")), std::runtime_error);
}
