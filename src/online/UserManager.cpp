/*
 * Registers or logs in a player by sending form pairs to the user server and maps the JSON reply
 * onto UserJson through the two field tables. The id in GenerateIdFilePath links the calls:
 * Register stores the one the server hands out, and Login reads it back and sends it. Both go
 * through Start, which builds the controller the caller gets back. Results come through the
 * callbacks.
 */
#include "online/UserManager.h"

#include "framework/Debug.h"
#include "framework/FileExtensions.h"
#include "framework/Utility.h"
#include "online/Url.h"
#include "platform/Locale.h"

namespace VQ::User {

using Platform::F;

const Platform::FieldTable<UserDto>& UserDto::Fields() {
    static const Platform::FieldTable<UserDto> t{
        F("Id", &UserDto::Id),
        F("GenerateId", &UserDto::GenerateId),
        F("PublicId", &UserDto::PublicId),
        F("GooglePlayGamesId", &UserDto::GooglePlayGamesId),
        F("FacebookUserId", &UserDto::FacebookUserId),
        F("Language", &UserDto::Language),
        F("Name", &UserDto::Name),
        F("InsertDateTime", &UserDto::InsertDateTime),
        F("InsertDate", &UserDto::InsertDate),
        F("UpdateDateTime", &UserDto::UpdateDateTime),
        F("UpdateDate", &UserDto::UpdateDate),
        F("AppVer", &UserDto::AppVer),
        F("Model", &UserDto::Model)};
    return t;
}

const Platform::FieldTable<UserJson>& UserJson::Fields() {
    static const auto t = VQ::Json::JsonBase::With<UserJson>({F("user", &UserJson::user)});
    return t;
}

namespace {

// An address that is "" (no user server configured) would make the controller stop without a
// callback; the caller still hears of the failure.
UserManager::Controller Start(const std::string& url, UserManager::Controller::SuccessCallback success,
                              const UserManager::Failure& failure, const Morva::FormPairs& pairs) {
    UserManager::Controller c(url, std::move(success), failure, pairs);
    c.FinishBeforeQuit();  // registration and login: the identity must not be lost to a quick quit
    if (url.empty()) {
        Debug::LogWarning("UserManager : no user server is configured; playing offline");
        // Runs before the controller is returned, so the caller's failure handler must not count
        // on having it yet.
        if (failure) failure();
    }
    return c;
}

} // namespace

UserManager::Controller UserManager::Register(Success success, Failure failure) {
    auto onSuccess = [success = std::move(success)](const UserJson& reply) {
        // The id is stored before the caller's success runs, so a Login started from that callback
        // already sends the new id.
        SetGenerateId(reply.user.GenerateId);
        if (success) success(reply);
    };
    return Start(VQ::Url::User("Register"), std::move(onSuccess), failure,
                 {"language", Platform::Locale::SystemLanguageName(), "appVer", Utility::VersionName(), "model",
                  Utility::DeviceModel()});
}

UserManager::Controller UserManager::Login(Success success, Failure failure) {
    // When the id file cannot be read, GenerateId() gives "" and the request is still built, with
    // an empty generateId.
    return Start(VQ::Url::User("Login"), std::move(success), failure,
                 {"generateId", GenerateId(), "appVer", Utility::VersionName(), "model", Utility::DeviceModel()});
}

std::string UserManager::GenerateId() {
    Debug::Log(std::string("GenerateId Read : ") + GenerateIdFilePath);
    try {
        return VQ::FileExtensions::ReadTextFile(GenerateIdFilePath);
    } catch (const std::exception&) {
        Debug::LogError(std::string("GenerateId : cannot read ") + GenerateIdFilePath);
        return "";
    }
}

void UserManager::SetGenerateId(const std::string& id) {
    Debug::Log(std::string("GenerateId Write : ") + GenerateIdFilePath);
    // A reply without an id must not wipe the id the player already has (nor one we cannot read).
    if (id.empty()) {
        // Starts as true so that a read that throws counts as a stored id, and the empty id is
        // dropped. Only a file that reads as empty lets the write below go ahead with an empty id.
        bool stored = true;
        try {
            stored = !VQ::FileExtensions::ReadTextFile(GenerateIdFilePath).empty();
        } catch (const std::exception&) {
        }
        if (stored) {
            Debug::LogWarning("GenerateId : an empty id does not replace the stored one");
            return;
        }
    }
    VQ::FileExtensions::WriteTextFile(GenerateIdFilePath, id);
}

} // namespace VQ::User
