// Reply types of the game server, and the settings refresh that reads the main table by position.
#include "data/ServerKeyGet.h"
#include "fuzz/FuzzReplies.h"
#include "online/Replies.h"
#include "online/TableReplies.h"

VQ_FUZZ_REPLIES(GameServer, Morva::WebService::User, Morva::WebService::Main, Morva::WebService::ServerJsonObject,
                Morva::WebService::RouletteDataObject, Morva::WebService::IncentiveDataObject,
                Morva::WebService::AchieveDataObject, Morva::WebService::DialogJsonObject);

namespace {
const ::VQFuzz::Registrar gameServerSettings{{[](const std::string& text) {
    if (!Morva::JsonOperation::IsJason(text)) return;
    auto main = std::make_shared<Morva::WebService::Main>();
    if (Platform::Json::Read(text, *main)) ServerKeyGet::Apply(main);  // in memory only; nothing is saved
    Morva::WebService::ServerJsonObject time;
    if (Platform::Json::Read(text, time)) (void)Morva::WebService::ReadDateTime(time.serverTime);
}}};
} // namespace
