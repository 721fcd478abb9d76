// The ad table's reply and the reader of its device copy.
#include <cstdlib>

#include "device/AdTable.h"
#include "fuzz/FuzzReplies.h"

VQ_FUZZ_REPLIES(AdServer, Morva::AdTableReply, Morva::AdTable);

namespace {
const ::VQFuzz::Registrar adTableCopy{{[](const std::string& text) {
    if (auto table = Morva::AdTableCache::Read(text)) (void)Morva::AdTableCache::Write(*table);
}}};

// The reply's one-pass reader must agree with the field-table mapping over a JSON tree.
const ::VQFuzz::Registrar adTableReader{{[](const std::string& text) {
    Morva::AdTableReply fast, tree;
    const bool fastOk = Platform::Json::Read(text, fast);
    bool treeOk = false;
    if (auto j = Platform::Json::Parse(text)) {
        try {
            treeOk = Platform::FromJson(tree, *j);
        } catch (const std::exception&) {
            treeOk = false;
        }
    }
    if (fastOk != treeOk) std::abort();
    if (fastOk && (Platform::Json::Write(fast) != Platform::Json::Write(tree) || fast.list.has_value() != tree.list.has_value()))
        std::abort();
}}};
} // namespace
