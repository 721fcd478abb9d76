#pragma once
// Registration and login on the user and purchase server. The server's user id is kept in the
// text file "GenerateId.txt" in the app's private data folder.
#include <functional>
#include <string>

#include "online/JsonController.h"
#include "platform/Fields.h"

namespace VQ::User {

struct UserDto {
    int Id = 0;
    std::string GenerateId, PublicId, GooglePlayGamesId, FacebookUserId, Language, Name;
    // Date-times as the server writes them.
    std::string InsertDateTime, InsertDate, UpdateDateTime, UpdateDate;
    std::string AppVer, Model;

    static const Platform::FieldTable<UserDto>& Fields();
};

// The answer of "Register" and "Login".
struct UserJson : VQ::Json::JsonBase {
    UserDto user;

    UserJson() = default;
    explicit UserJson(UserDto dto) : user(std::move(dto)) { user.Id = 0; }

    static const Platform::FieldTable<UserJson>& Fields();
};

class UserManager {
public:
    using Controller = VQ::Json::JsonController<UserJson>;
    using Success = std::function<void(const UserJson&)>;
    using Failure = std::function<void()>;

    static constexpr const char* GenerateIdFilePath = "GenerateId.txt";

    // "Register": on success the answer's id is written to the id file, then success runs.
    static Controller Register(Success success, Failure failure);
    // "Login" with the id from the id file.
    static Controller Login(Success success, Failure failure);

    // The id file's text ("" when there is none).
    static std::string GenerateId();
    // Replaces the id file's text; an empty id never replaces a stored one.
    static void SetGenerateId(const std::string& id);
};

} // namespace VQ::User
