/*
 * Builds the mini-game requests: form names from Post are paired with values and handed to Service
 * with an address from Url and three callbacks. Writes go through Service::SendForPlayer, which
 * also takes the player id, while loads go through Service::Send. A load's Result overload wraps
 * the Result with Read and passes it as the finally callback; the callback overload then calls the
 * one with an id list, which builds the form. The field tables tell the JSON reader which reply
 * key fills which member.
 */
#include "online/MiniGameDataService.h"

#include "framework/Utility.h"
#include "online/Post.h"
#include "online/Service.h"
#include "online/Url.h"

namespace Morva::WebService {

using Platform::F;

// Reply keys differ from the request's names: the player id is sent as "generate_id" but read from
// "generateId", and one "data" text is sent while the reply has "data01" to "data10". A new member
// of Status needs its own entry here.
const Platform::FieldTable<MiniGameData::Status>& MiniGameData::Status::Fields() {
    using S = Status;
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // valid. C++ runs this initialisation once even if several threads arrive together.
    static const Platform::FieldTable<S> t{
        F("generateId", &S::generateId), F("countryCode", &S::countryCode), F("string01", &S::string01),
        F("string02", &S::string02),     F("type", &S::type),               F("level", &S::level),
        F("grade", &S::grade),           F("rate", &S::rate),               F("point", &S::point),
        F("icon", &S::icon),             F("play", &S::play),               F("win", &S::win),
        F("lose", &S::lose),             F("other", &S::other),             F("data01", &S::data01),
        F("data02", &S::data02),         F("data03", &S::data03),           F("data04", &S::data04),
        F("data05", &S::data05),         F("data06", &S::data06),           F("data07", &S::data07),
        F("data08", &S::data08),         F("data09", &S::data09),           F("data10", &S::data10)};
    return t;
}

const Platform::FieldTable<MiniGameData>& MiniGameData::Fields() {
    static const auto t = UtilityJsonObject::With<MiniGameData>({F("list", &MiniGameData::list)});
    return t;
}

namespace {

using Operation = MiniGameDataService::Operation;
using Callback = MiniGameDataService::Callback;
using OptInt = MiniGameDataService::OptInt;
using OptText = MiniGameDataService::OptText;

std::string Id() { return Utility::GenerateId.Get(); }

// Shared body of the two full-record inserts, which differ in url alone. The form is a flat run of
// name, value, name, value, so add or remove whole pairs, or later values land under wrong names.
// The ten OptInt parameters share one type, so the compiler does not catch two of them swapped.
// With play 10, win 6 and lose 4 the form holds "play" 10, "win" 6, "lose" 4.
Operation Record(const std::string& url, const OptText& userName, const OptText& string02, OptInt type, OptInt level,
                 OptInt grade, OptInt rate, OptInt point, OptInt icon, OptInt play, OptInt win, OptInt lose,
                 OptInt other, const OptText& data, Callback success, Callback failure, Callback finally) {
    // Read once, so that the id SendForPlayer gets and the one in the form are the same value.
    const std::string id = Id();
    // Country, app version and device model are looked up here at send time, not taken from the
    // caller. The user name travels as string01.
    return Service::SendForPlayer(
        id, url,
        {Post::Generate_id, id,        Post::Country_code, Utility::CountryCode(), Post::String01, userName,
         Post::String02,    string02,  Post::Type,         type,   Post::Level, level,   Post::Grade, grade,
         Post::Rate,        rate,      Post::Point,        point,  Post::Icon,  icon,    Post::Play,  play,
         Post::Win,         win,       Post::Lose,         lose,   Post::Other, other,   Post::Data,  data,
         Post::App_ver,     Utility::VersionCode(), Post::Model, Utility::DeviceModel()},
        std::move(success), std::move(failure), std::move(finally));
}

} // namespace

// Turns a Result into a finally callback, so that it is reached after success and failure alike.
// GetJson gives null when the request failed or the text could not be converted, so null is the
// one sign of failure a Result sees, and it must test the pointer before using it.
MiniGameDataService::Callback MiniGameDataService::Read(Result result) {
    return [result = std::move(result)](JsonOperation& op) {
        // The object is shared with the operation's own cache, so the Result may keep it after the
        // operation is gone. The conversion takes place even when result is empty.
        auto reply = op.GetJson<::Morva::WebService::MiniGameData>();
        if (result) result(reply);
    };
}

Operation MiniGameDataService::InsertMiniGameData(const OptText& userName, const OptText& string02, OptInt type,
                                                  OptInt level, OptInt grade, OptInt rate, OptInt point, OptInt icon,
                                                  OptInt play, OptInt win, OptInt lose, OptInt other,
                                                  const OptText& data, Callback success, Callback failure,
                                                  Callback finally) {
    return Record(Url::ReplaceMiniGameData(), userName, string02, type, level, grade, rate, point, icon, play, win,
                  lose, other, data, std::move(success), std::move(failure), std::move(finally));
}

Operation MiniGameDataService::InsertMiniGameUser(const OptText& userName, const OptText& string02, OptInt type,
                                                  OptInt level, OptInt grade, OptInt rate, OptInt point, OptInt icon,
                                                  OptInt play, OptInt win, OptInt lose, OptInt other,
                                                  const OptText& data, Callback success, Callback failure,
                                                  Callback finally) {
    return Record(Url::ReplaceMiniGameDataUserId(), userName, string02, type, level, grade, rate, point, icon, play,
                  win, lose, other, data, std::move(success), std::move(failure), std::move(finally));
}

// A shorter form to the same address as InsertMiniGameData, without rate, point, icon, play, win
// and lose. It does not go through Record, so a field added there does not appear here by itself.
Operation MiniGameDataService::InsertDebugMiniGameData(const OptText& userName, const OptText& string02, OptInt type,
                                                       OptInt level, OptInt grade, OptInt other,
                                                       const std::vector<OptText>&, const OptText& data,
                                                       Callback success, Callback failure, Callback finally) {
    const std::string id = Id();
    return Service::SendForPlayer(
        id, Url::ReplaceMiniGameData(),
        {Post::Generate_id, id, Post::Country_code, Utility::CountryCode(), Post::String01, userName, Post::String02,
         string02, Post::Type, type, Post::Level, level, Post::Grade, grade, Post::Other, other, Post::Data, data,
         Post::App_ver, Utility::VersionCode(), Post::Model, Utility::DeviceModel()},
        std::move(success), std::move(failure), std::move(finally));
}

// Success and failure stay empty and finally alone delivers the outcome. The six arguments select
// the overload with three callbacks.
Operation MiniGameDataService::LoadMinigameMatchingData(int type, int level, int grade, Result result) {
    return LoadMinigameMatchingData(type, level, grade, nullptr, nullptr, Read(std::move(result)));
}
Operation MiniGameDataService::LoadMinigameMatchingData(int type, int level, int grade, Callback success,
                                                        Callback failure, Callback finally) {
    // The trailing {} is an empty id list and picks the seven-argument overload. Without it the
    // call would match this same six-argument method and recurse without end.
    return LoadMinigameMatchingData(type, level, grade, std::move(success), std::move(failure), std::move(finally), {});
}
Operation MiniGameDataService::LoadMinigameMatchingData(int type, int level, int grade, Callback success,
                                                        Callback failure, Callback finally, const std::vector<int>&) {
    // Service::Send gets no separate player id, unlike the writes, so whatever Id() returns simply
    // goes into the form.
    return Service::Send(Url::LoadMinigameMatchingData(),
                         {Post::Generate_id, Id(), Post::Type, type, Post::Level, level, Post::Grade, grade},
                         std::move(success), std::move(failure), std::move(finally));
}

Operation MiniGameDataService::LoadMinigameMatchingUser(int grade, Result result) {
    return LoadMinigameMatchingDataUser(grade, nullptr, nullptr, Read(std::move(result)));
}
Operation MiniGameDataService::LoadMinigameMatchingDataUser(int grade, Callback success, Callback failure,
                                                            Callback finally) {
    return LoadMinigameMatchingDataUser(grade, std::move(success), std::move(failure), std::move(finally), {});
}
Operation MiniGameDataService::LoadMinigameMatchingDataUser(int grade, Callback success, Callback failure,
                                                            Callback finally, const std::vector<int>&) {
    // Matching by grade: the form holds the player id and the grade, without type or level.
    return Service::Send(Url::LoadMinigameMatchingDataUserId(), {Post::Generate_id, Id(), Post::Grade, grade},
                         std::move(success), std::move(failure), std::move(finally));
}

Operation MiniGameDataService::LoadMinigameMatchingDataUserId2(const std::string& oppId, int type, int level,
                                                               int grade, Result result) {
    return LoadMinigameMatchingDataUserId2(oppId, type, level, grade, nullptr, nullptr, Read(std::move(result)));
}
Operation MiniGameDataService::LoadMinigameMatchingDataUserId2(const std::string& oppId, int type, int level,
                                                               int grade, Callback success, Callback failure,
                                                               Callback finally) {
    return LoadMinigameMatchingDataUserId2(oppId, type, level, grade, std::move(success), std::move(failure),
                                           std::move(finally), {});
}
Operation MiniGameDataService::LoadMinigameMatchingDataUserId2(const std::string& oppId, int type, int level,
                                                               int grade, Callback success, Callback failure,
                                                               Callback finally, const std::vector<int>&) {
    // Two ids go out: the player's own as generate_id and the opponent's as generate_id_opp. Both
    // are text, so swapping them would compile and ask about the wrong player.
    return Service::Send(Url::LoadMinigameMatchingDataUserId2(),
                         {Post::Generate_id, Id(), Post::Generate_id_opp, oppId, Post::Type, type, Post::Level, level,
                          Post::Grade, grade},
                         std::move(success), std::move(failure), std::move(finally));
}

Operation MiniGameDataService::LoadRankingHighMiniGame(const Platform::DateTime& updateDate, Result result) {
    return LoadRankingHighMiniGame(updateDate, nullptr, nullptr, Read(std::move(result)));
}
Operation MiniGameDataService::LoadRankingHighMiniGame(const Platform::DateTime& updateDate, Callback success,
                                                       Callback failure, Callback finally) {
    return LoadRankingHighMiniGame(updateDate, std::move(success), std::move(failure), std::move(finally), {});
}
Operation MiniGameDataService::LoadRankingHighMiniGame(const Platform::DateTime& updateDate, Callback success,
                                                       Callback failure, Callback finally, const std::vector<int>&) {
    // The date is the whole form here, with no player id. It is passed as a DateTime and becomes
    // text on the way into the form, so callers do not format it.
    return Service::Send(Url::LoadRankingHighMiniGame(), {Post::Update_date, updateDate}, std::move(success),
                         std::move(failure), std::move(finally));
}

Operation MiniGameDataService::LoadRankingHighMiniGameGrade(int grade, const Platform::DateTime& updateDate,
                                                            Result result) {
    return LoadRankingHighMiniGameGrade(grade, updateDate, nullptr, nullptr, Read(std::move(result)));
}
Operation MiniGameDataService::LoadRankingHighMiniGameGrade(int grade, const Platform::DateTime& updateDate,
                                                            Callback success, Callback failure, Callback finally) {
    return LoadRankingHighMiniGameGrade(grade, updateDate, std::move(success), std::move(failure), std::move(finally),
                                        {});
}
Operation MiniGameDataService::LoadRankingHighMiniGameGrade(int grade, const Platform::DateTime& updateDate,
                                                            Callback success, Callback failure, Callback finally,
                                                            const std::vector<int>&) {
    return Service::Send(Url::LoadRankingHighMiniGameGrade(), {Post::Grade, grade, Post::Update_date, updateDate},
                         std::move(success), std::move(failure), std::move(finally));
}

// The name goes out as string01, the field Record fills with the user name. UpdateGreeting uses
// string02 in the same way, so an insert and an update address the same form fields.
Operation MiniGameDataService::UpdateName(const std::string& name, Callback success, Callback failure,
                                          Callback finally) {
    const std::string id = Id();
    return Service::SendForPlayer(id, Url::UpdateName(), {Post::Generate_id, id, Post::String01, name},
                                  std::move(success), std::move(failure), std::move(finally));
}

Operation MiniGameDataService::UpdateGreeting(const std::string& comment, Callback success, Callback failure,
                                              Callback finally) {
    const std::string id = Id();
    return Service::SendForPlayer(id, Url::UpdateGreeting(), {Post::Generate_id, id, Post::String02, comment},
                                  std::move(success), std::move(failure), std::move(finally));
}

Operation MiniGameDataService::UpdateIcon(int icon, Callback success, Callback failure, Callback finally) {
    const std::string id = Id();
    return Service::SendForPlayer(id, Url::UpdateIcon(), {Post::Generate_id, id, Post::Icon, icon},
                                  std::move(success), std::move(failure), std::move(finally));
}

// The lambda does nothing but still makes a non-empty Result, so Read converts the reply and the
// lambda drops it. The operation is dropped too, leaving the caller no handle to check for
// completion.
void MiniGameDataService::LoadData() {
    LoadMinigameMatchingData(1, 2, 3, Result([](std::shared_ptr<::Morva::WebService::MiniGameData>) {}));
}

} // namespace Morva::WebService
