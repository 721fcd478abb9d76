// The ad table's reply and the reader of its device copy.
#include "device/AdTable.h"
#include "fuzz/FuzzReplies.h"

VQ_FUZZ_REPLIES(AdServer, Morva::AdTableReply, Morva::AdTable);

namespace {
const ::VQFuzz::Registrar adTableCopy{{[](const std::string& text) {
    if (auto table = Morva::AdTableCache::Read(text)) (void)Morva::AdTableCache::Write(*table);
}}};
} // namespace
