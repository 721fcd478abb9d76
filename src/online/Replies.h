#pragma once
// The game server's reply types. Every reply carries the envelope status, eof, count and result,
// which the client never reads. Date-times are kept as the server's text (read them with
// Morva::WebService::ReadDateTime); optional integers stay distinguishable from 0.
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "platform/Fields.h"

namespace Morva {

struct CommonJsonObject {
    bool status = false;
    bool eof = false;

    template <class D>
    static void AddFields(Platform::FieldTable<D>& t) {
        t.push_back(Platform::F<D, bool>("status", &D::status));
        t.push_back(Platform::F<D, bool>("eof", &D::eof));
    }
};

struct UtilityJsonObject : CommonJsonObject {
    int count = 0;
    bool result = false;

    template <class D>
    static void AddFields(Platform::FieldTable<D>& t) {
        CommonJsonObject::AddFields<D>(t);
        t.push_back(Platform::F<D, int>("count", &D::count));
        t.push_back(Platform::F<D, bool>("result", &D::result));
    }
    // The envelope's fields followed by a reply type's own.
    template <class D>
    static Platform::FieldTable<D> With(std::initializer_list<Platform::FieldDef<D>> own) {
        Platform::FieldTable<D> t;
        AddFields<D>(t);
        t.insert(t.end(), own.begin(), own.end());
        return t;
    }
};

} // namespace Morva

namespace Morva::WebService {

// A date-time text of a reply ("yyyy/MM/dd HH:mm:ss" and the other lenient forms); nullopt when unreadable.
std::optional<Platform::DateTime> ReadDateTime(const std::string& text);
// 0001-01-01 00:00:00, what an unreadable date-time stands for.
Platform::DateTime ZeroDateTime();

// Answer of user/register, user/login, user/loadStatus and the user updates.
struct User : UtilityJsonObject {
    int userId = 0;
    std::string generateId;  // the player's server id
    std::string publicId;
    std::string countryCode;
    std::string userName;
    int int01 = 0, int02 = 0, int03 = 0, int04 = 0, int05 = 0, int06 = 0, int07 = 0, int08 = 0, int09 = 0, int10 = 0;
    std::string resisteredId;

    static const Platform::FieldTable<User>& Fields();
};

// Answer of main/loadMain: a generic table whose readers give the rows their meaning.
struct Main : UtilityJsonObject {
    struct Data {
        std::optional<int> id;
        std::optional<int> int01, int02, int03, int04, int05, int06, int07, int08, int09, int10;
        std::string string01, string02, string03, string04, string05, string06, string07, string08, string09,
            string10;
        std::string datetime01, datetime02, datetime03;

        // int01 .. int10 by number; nullopt outside 1..10.
        std::optional<int> Int(int n) const;
        static const Platform::FieldTable<Data>& Fields();
    };
    // A null row stays in place (rows are read by position).
    std::vector<std::optional<Data>> data;

    static const Platform::FieldTable<Main>& Fields();
};

// Answer of main/loadServerTime.
struct ServerJsonObject : UtilityJsonObject {
    std::string serverTime;

    static const Platform::FieldTable<ServerJsonObject>& Fields();
};

} // namespace Morva::WebService
