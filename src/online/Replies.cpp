/*
 * Builds the tables that tie JSON names to the members of the reply types, and turns the date-time
 * texts of replies into values. A table is a static local of its Fields function, so it is built
 * on the first call and the same object is handed out from then on. Envelope replies start from
 * UtilityJsonObject::With, which puts status, eof, count and result ahead of their own fields,
 * while the rows inside Main have no envelope and list just their own.
 */
#include "online/Replies.h"

#include "framework/TimeCustom.h"

namespace Morva::WebService {

using Platform::F;

std::optional<Platform::DateTime> ReadDateTime(const std::string& text) {
    return TimeCustom::ParseDefaultTimeText(text);
}

// The weekday and day of the year are set by hand along with the date, so the fields must change
// together; the time of day keeps the defaults of Platform::DateTime.
Platform::DateTime ZeroDateTime() {
    Platform::DateTime d;
    d.year = 1;
    d.month = 1;
    d.day = 1;
    d.dayOfWeek = 1;  // 0001-01-01 was a Monday
    d.dayOfYear = 1;
    return d;
}

const Platform::FieldTable<User>& User::Fields() {
    static const auto t = UtilityJsonObject::With<User>({
        F("userId", &User::userId), F("generateId", &User::generateId), F("publicId", &User::publicId),
        F("countryCode", &User::countryCode), F("userName", &User::userName), F("int01", &User::int01),
        F("int02", &User::int02), F("int03", &User::int03), F("int04", &User::int04), F("int05", &User::int05),
        F("int06", &User::int06), F("int07", &User::int07), F("int08", &User::int08), F("int09", &User::int09),
        F("int10", &User::int10), F("resisteredId", &User::resisteredId)});
    return t;
}

// Int(3) gives int03, while Int(0) and Int(11) give nullopt, the same answer as for a member
// without a value.
std::optional<int> Main::Data::Int(int n) const {
    switch (n) {
    case 1: return int01;
    case 2: return int02;
    case 3: return int03;
    case 4: return int04;
    case 5: return int05;
    case 6: return int06;
    case 7: return int07;
    case 8: return int08;
    case 9: return int09;
    case 10: return int10;
    default: return std::nullopt;
    }
}

const Platform::FieldTable<Main::Data>& Main::Data::Fields() {
    // Data does not derive from UtilityJsonObject, so the table is listed directly instead of
    // going through With.
    static const Platform::FieldTable<Data> t{
        F("id", &Data::id),           F("int01", &Data::int01),     F("int02", &Data::int02),
        F("int03", &Data::int03),     F("int04", &Data::int04),     F("int05", &Data::int05),
        F("int06", &Data::int06),     F("int07", &Data::int07),     F("int08", &Data::int08),
        F("int09", &Data::int09),     F("int10", &Data::int10),     F("string01", &Data::string01),
        F("string02", &Data::string02), F("string03", &Data::string03), F("string04", &Data::string04),
        F("string05", &Data::string05), F("string06", &Data::string06), F("string07", &Data::string07),
        F("string08", &Data::string08), F("string09", &Data::string09), F("string10", &Data::string10),
        F("datetime01", &Data::datetime01), F("datetime02", &Data::datetime02), F("datetime03", &Data::datetime03)};
    return t;
}

const Platform::FieldTable<Main>& Main::Fields() {
    static const auto t = UtilityJsonObject::With<Main>({F("data", &Main::data)});
    return t;
}

const Platform::FieldTable<ServerJsonObject>& ServerJsonObject::Fields() {
    static const auto t = UtilityJsonObject::With<ServerJsonObject>({F("serverTime", &ServerJsonObject::serverTime)});
    return t;
}

} // namespace Morva::WebService
