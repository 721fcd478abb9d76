#pragma once
// Reading and writing reply types as JSON text through their field tables (see Fields.h).
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/Fields.h"

namespace Platform::Json {

// Parses without throwing; nullopt when the text is not JSON at all.
inline std::optional<nlohmann::json> Parse(const std::string& text) {
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) return std::nullopt;
    return j;
}

// Reads text into `out` by field name: members the text lacks keep their defaults, members the type
// lacks are skipped. False when the text is not JSON or its top level does not fit T.
template <class T>
bool Read(const std::string& text, T& out) {
    auto j = Parse(text);
    if (!j) return false;
    try {
        return FromJson(out, *j);
    } catch (const std::exception&) {
        return false;
    }
}

template <class T>
std::string Write(const T& value) {
    return ToJson(value).dump();
}

} // namespace Platform::Json
