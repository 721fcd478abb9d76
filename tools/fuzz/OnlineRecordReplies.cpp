// Reply types of the rankings, the account transfer and the statistics clients, and the transfer
// payload reader with its checks (tables and settings string; nothing is installed).
#include "fuzz/FuzzReplies.h"
#include "online/CommonLoaders.h"
#include "online/MiniGameDataService.h"
#include "online/RankingService.h"
#include "online/TakeoverInstall.h"
#include "online/TakeoverService.h"

VQ_FUZZ_REPLIES(OnlineRecords, Morva::WebService::Ranking, Morva::RankingTable, Morva::WebService::Takeover,
                Morva::TakeoverGet, Morva::WebService::LoadCommonData, Morva::WebService::LoadHistoryCommon,
                Morva::WebService::MiniGameData);

namespace {
const ::VQFuzz::Registrar payloadReader{{[](const std::string& text) {
    // The text as each of the three table objects, and as a settings string.
    std::string error;
    TakeoverListTable t1;
    TakeoverListTable2 t2;
    TakeoverListTable3 t3;
    (void)TakeoverPayload::Read(text, t1, error);
    (void)TakeoverPayload::Read(text, t2, error);
    (void)TakeoverPayload::Read(text, t3, error);
    (void)TakeoverPayload::CheckSettings(TakeoverPayload::SplitSettings(text), error);
    // A download reply whose first row carries the text in every table field.
    Morva::WebService::Takeover::Status row;
    for (auto& s : row.strings) s = text;
    (void)TakeoverInstall::Check(row, t1, t2, t3, error);
}}};
} // namespace
