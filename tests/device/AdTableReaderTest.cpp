// The ad table's one-pass reply reader against the field-table mapping over a JSON tree: both
// must agree on every text, well-formed or not.
#include <gtest/gtest.h>

#include <random>

#include "device/AdTable.h"
#include "platform/Json.h"
#include "platform/Log.h"

namespace {

using Morva::AdTableReply;

// The mapping the reader stands in for.
bool TreeRead(const std::string& text, AdTableReply& out) {
    auto j = Platform::Json::Parse(text);
    if (!j) return false;
    // Mapping can fail by returning false or by throwing. Both become the same refusal, so
    // ExpectSame only has one verdict to compare.
    try {
        return Platform::FromJson(out, *j);
    } catch (const std::exception&) {
        return false;
    }
}

// Both readers on one text: the same verdict and, when it maps, the same members.
void ExpectSame(const std::string& text) {
    // Both replies start from their defaults, so a member that one reader sets and the other
    // leaves alone shows up as a difference.
    AdTableReply fast, tree;
    const bool fastOk = Platform::Json::Read(text, fast);
    const bool treeOk = TreeRead(text, tree);
    ASSERT_EQ(fastOk, treeOk) << text;
    // For a refused text only the verdict counts; whatever was filled in before the refusal is not
    // compared.
    if (!fastOk) return;
    // Presence is checked apart from the content, so a missing list cannot pass for an empty one.
    EXPECT_EQ(fast.list.has_value(), tree.list.has_value()) << text;
    // Comparing the JSON text covers the rows, null ones included, in a single check.
    EXPECT_EQ(Platform::ToJson(fast.list).dump(), Platform::ToJson(tree.list).dump()) << text;
    EXPECT_EQ(fast.status, tree.status) << text;
    EXPECT_EQ(fast.eof, tree.eof) << text;
}

// Builds sixteen rows by hand, ids 1 to 8 and then 1001 to 1008, so the exact bytes are known. The
// count of 16 in the closing text is written out and has to follow the id list if that changes.
std::string FullReply() {
    std::string rows;
    for (int id : {1, 2, 3, 4, 5, 6, 7, 8, 1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008}) {
        if (!rows.empty()) rows += ",";
        rows += "{\"id\":" + std::to_string(id) +
                ",\"active\":1,\"state01\":60,\"state02\":40,\"state03\":0,\"state04\":0,\"state05\":0,"
                "\"state06\":0,\"state07\":0,\"state08\":0,\"state09\":0,\"state10\":0,"
                "\"string01\":\"https://velloquin.example.org/more\",\"string02\":\"その他のアプリ\","
                "\"string03\":\"Yes\",\"string04\":\"No\",\"string05\":null}";
    }
    return "{\"status\":true,\"eof\":true,\"count\":16,\"list\":[" + rows + "]}";
}

TEST(AdTableReader, ReadsTheServersReplyAsTheTreeMappingDoes) {
    const std::string full = FullReply();
    AdTableReply r;
    ASSERT_TRUE(Platform::Json::Read(full, r));
    ASSERT_TRUE(r.list);
    ASSERT_EQ(r.list->size(), 16u);
    // The ids jump after the eighth row, so index 8 is id 1001. These direct checks would catch a
    // mistake that both readers share, which the comparison at the end cannot.
    EXPECT_EQ((*r.list)[8]->id, 1001);
    EXPECT_EQ((*r.list)[3]->string02, "その他のアプリ");
    EXPECT_EQ((*r.list)[0]->state02, 40);
    EXPECT_TRUE(r.status && r.eof);
    ExpectSame(full);
}

TEST(AdTableReader, AgreesWithTheTreeMappingOnOddAndBrokenTexts) {
    // A hex escape in a C++ literal swallows every hex digit after it, so a raw byte here has to
    // be followed by something else, such as a quote or a backslash. Whether a text ought to be
    // accepted is not written down: only agreement with the tree mapping is tested.
    const char* texts[] = {
        // shapes
        "", " ", "[]", "5", "null", "\"x\"", "{}", " {} ", "{}\n\t\r ", "{} x", "{}{}", "{", "}", "{\"list\":[]",
        "{\"list\":null}", "{\"list\":{}}", "{\"list\":\"rows\"}", "{\"list\":7}", "{\"list\":[null,5,\"x\",[],{},true]}",
        "\xEF\xBB\xBF{\"list\":[]}", "\xEF\xBB{}", "{\"list\":[]}\0trailing",
        // syntax
        "{\"list\":[],}", "{\"list\":[1,]}", "{list:[]}", "{'list':[]}", "{\"list\" []}", "{\"list\":[]}//c",
        "{/*c*/}", "{\"a\":tru}", "{\"a\":nul}", "{\"a\":True}", "{\"a\":[[[[[[[[[[]]]]]]]]]]}", "{\"a\":[[[[]]]}",
        "{\"a\":{\"b\":{\"c\":[1,{\"d\":null}]}},\"list\":[{\"id\":3}]}", "{\"a\":{\"b\":1,}}", "{\"a\":{1:2}}",
        // numbers
        "{\"list\":[{\"id\":-0}]}", "{\"list\":[{\"id\":01}]}", "{\"list\":[{\"id\":1.}]}", "{\"list\":[{\"id\":.5}]}",
        "{\"list\":[{\"id\":+1}]}", "{\"list\":[{\"id\":-}]}", "{\"list\":[{\"id\":1e}]}", "{\"list\":[{\"id\":1E+2}]}",
        "{\"list\":[{\"id\":1.9,\"active\":-2.5}]}", "{\"list\":[{\"id\":2147483647,\"active\":-2147483648}]}",
        "{\"list\":[{\"id\":2147483648,\"active\":-2147483649}]}", "{\"list\":[{\"id\":18446744073709551616}]}",
        "{\"list\":[{\"id\":-9223372036854775809}]}", "{\"list\":[{\"id\":1e400,\"active\":1e-400}]}",
        "{\"list\":[{\"id\":\"5\",\"active\":true,\"state01\":null,\"state02\":[1],\"state03\":{}}]}",
        // members of a row
        "{\"list\":[{\"state00\":1,\"state11\":2,\"state1x\":3,\"state10\":4,\"string06\":\"x\",\"string5\":\"y\"}]}",
        "{\"list\":[{\"string01\":5,\"string02\":null,\"string03\":[\"a\"],\"string04\":true}]}",
        // repeated keys: the last one counts, even when it does not fit
        "{\"list\":[{\"id\":5,\"id\":6}]}", "{\"list\":[{\"id\":5,\"id\":\"six\"}]}",
        "{\"list\":[{\"string01\":\"a\",\"string01\":7}]}", "{\"list\":[{\"id\":1}],\"list\":5}",
        "{\"list\":[{\"id\":1}],\"list\":null}", "{\"status\":true,\"status\":\"yes\"}",
        // flags
        "{\"status\":1,\"eof\":0}", "{\"status\":1.5,\"eof\":-3}", "{\"status\":\"true\",\"eof\":null}",
        "{\"status\":18446744073709551615}",
        // strings
        "{\"list\":[{\"string01\":\"a\\\"b\\\\c\\/d\\b\\f\\n\\r\\t\"}]}", "{\"list\":[{\"string01\":\"\\u00e9\\u3042\"}]}",
        "{\"list\":[{\"string01\":\"\\ud83d\\ude00\"}]}", "{\"list\":[{\"string01\":\"\\ud83d\"}]}",
        "{\"list\":[{\"string01\":\"\\ude00\"}]}", "{\"list\":[{\"string01\":\"\\ud83d\\u0041\"}]}",
        "{\"list\":[{\"string01\":\"\\u00\"}]}", "{\"list\":[{\"string01\":\"\\uZZZZ\"}]}", "{\"list\":[{\"string01\":\"\\x\"}]}",
        "{\"list\":[{\"string01\":\"\\u0000\"}]}", "{\"list\":[{\"string01\":\"tab\there\"}]}",
        "{\"list\":[{\"string01\":\"\xC3\xA9\xE3\x81\x82\xF0\x9F\x98\x80\"}]}", "{\"list\":[{\"string01\":\"\xC0\x80\"}]}",
        "{\"list\":[{\"string01\":\"\xED\xA0\x80\"}]}", "{\"list\":[{\"string01\":\"\xF4\x90\x80\x80\"}]}",
        "{\"list\":[{\"string01\":\"\xE3\x81\"}]}", "{\"list\":[{\"string01\":\"\xFF\"}]}", "{\"list\":[{\"string01\":\"open",
        "{\"l\\u0069st\":[{\"\\u0069d\":9}]}",
    };
    // A fatal failure inside ExpectSame leaves only that helper, so the loop goes on and reports
    // each text the readers disagree on.
    for (const char* t : texts) ExpectSame(t);
    // A plain char pointer ends at the first zero byte, so texts containing one need their length
    // given: 11 characters of JSON, the zero and 8 more make 20.
    ExpectSame(std::string("{\"list\":[]}\0trailing", 20));
    // Here the zero byte sits inside a string value, and the whole text is 29 bytes long.
    ExpectSame(std::string("{\"list\":[{\"string01\":\"a\0b\"}]}", 29));
}

TEST(AdTableReader, AgreesWithTheTreeMappingOnMangledReplies) {
    const std::string full = FullReply();
    // The seed is fixed and the standard defines this generator's output, so a run can be repeated
    // with the same raw numbers.
    std::mt19937 rng(20261227);
    // The characters are JSON punctuation, digits, the letters of true, false and null, and bytes
    // that are not valid UTF-8 alone. They keep many edits close to valid JSON, where two readers
    // are likeliest to differ.
    std::string alphabet = "{}[]\":,\\ -0123456789.eEtrufalsn\x80\xC3\xFF";
    // Added separately because building the string from a literal would stop at the zero byte.
    alphabet += '\0';
    for (int i = 0; i < 1500; ++i) {
        std::string t = full;
        const int edits = 1 + static_cast<int>(rng() % 3);
        // One to three edits are made. The loop ends early once the text is empty, for instance
        // after a cut at position 0, as the remainder by a size of zero would be undefined.
        for (int k = 0; k < edits && !t.empty(); ++k) {
            const size_t at = rng() % t.size();
            switch (rng() % 4) {
            case 0: t[at] = alphabet[rng() % alphabet.size()]; break;
            // Removes one to eight bytes; erase stops at the end of the text if fewer remain.
            case 1: t.erase(at, 1 + rng() % 8); break;
            case 2: t.insert(at, 1, alphabet[rng() % alphabet.size()]); break;
            // Cuts the text off here, like a reply that broke off midway.
            default: t.resize(at); break;
            }
        }
        ExpectSame(t);
        // The assertion in ExpectSame returns only from the helper, so the loop has to stop itself
        // after the first disagreement.
        if (HasFatalFailure()) return;
    }
}

TEST(AdTableReader, ANumberOutOfRangeIsLoggedAndKeepsTheDefault) {
    // Must exist before the read, since the message is logged during it.
    Platform::LogCapture logs;
    AdTableReply r;
    // 3000000000 is above the int maximum of 2147483647, yet the reply as a whole still maps. Only
    // that member keeps its default of 0, and the id beside it is read normally.
    ASSERT_TRUE(Platform::Json::Read(std::string("{\"list\":[{\"id\":4,\"active\":3000000000}]}"), r));
    EXPECT_EQ((*r.list)[0]->id, 4);
    EXPECT_EQ((*r.list)[0]->active, 0);
    EXPECT_TRUE(logs.Contains("bad value for active: 3000000000 is out of range; default kept"));
}

} // namespace
