#pragma once
// Field tables: one declaration of a plain struct's members, by exact name and in storage
// order, that the SQLite row mapping and the JSON mapping both use.
//
//   struct Tbl_User { int _id = 0; std::string name; float x = 0; };
//   template <> inline const Platform::FieldTable<Tbl_User>& Platform::FieldsOf<Tbl_User>() {...}
// or, simpler, a static member:
//   static const Platform::FieldTable<Tbl_User>& Fields() {
//       static const Platform::FieldTable<Tbl_User> t{
//           Platform::F("_id", &Tbl_User::_id), Platform::F("name", &Tbl_User::name), ...};
//       return t; }
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Log.h"
#include "platform/Numbers.h"

namespace Platform {

// A scalar as stored: null, integer, real or text.
using FieldValue = std::variant<std::monostate, std::int64_t, double, std::string>;

template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type {};
template <class T> struct IsVector : std::false_type {};
template <class T> struct IsVector<std::vector<T>> : std::true_type {};

// A member that holds a number (or an optional number): its bad values are logged.
template <class T> constexpr bool IsNumberField = std::is_arithmetic_v<T>;
template <class T> constexpr bool IsNumberField<std::optional<T>> = std::is_arithmetic_v<T>;

template <class T>
concept HasFields = requires { T::Fields(); };

template <class T>
concept Scalar = std::is_arithmetic_v<T> || std::is_same_v<T, std::string>;
template <class T> struct OptionalScalar : std::false_type {};
template <Scalar T> struct OptionalScalar<std::optional<T>> : std::true_type {};

template <class T> nlohmann::json ToJson(const T& value);
template <class T> bool FromJson(T& out, const nlohmann::json& j);

// Scalar <-> FieldValue.
template <class T>
FieldValue ToFieldValue(const T& v) {
    if constexpr (IsOptional<T>::value) {
        if (!v) return std::monostate{};
        return ToFieldValue(*v);
    } else if constexpr (std::is_same_v<T, bool>) {
        return std::int64_t{v ? 1 : 0};
    } else if constexpr (std::is_integral_v<T>) {
        return static_cast<std::int64_t>(v);
    } else if constexpr (std::is_floating_point_v<T>) {
        // SQLite would keep a NaN as NULL and an infinity as a number no column means.
        if (!std::isfinite(v)) {
            Log::Warning("a number that is not finite is stored as 0");
            return 0.0;
        }
        return static_cast<double>(v);
    } else if constexpr (std::is_same_v<T, std::string>) {
        return v;
    } else {
        static_assert(sizeof(T) == 0, "field type has no stored form");
    }
}

// Assigns when the stored value can be read as T; returns false (leaving `out`) otherwise.
template <class T>
bool FromFieldValue(T& out, const FieldValue& v) {
    if constexpr (IsOptional<T>::value) {
        if (std::holds_alternative<std::monostate>(v)) {
            out.reset();
            return true;
        }
        typename T::value_type inner{};
        if (!FromFieldValue(inner, v)) return false;
        out = inner;
        return true;
    } else if constexpr (std::is_arithmetic_v<T>) {
        std::optional<T> n;
        if (auto* i = std::get_if<std::int64_t>(&v)) {
            n = CheckedNumber<T>(*i);
        } else if (auto* d = std::get_if<double>(&v)) {
            n = CheckedNumber<T>(*d);
        } else if (auto* s = std::get_if<std::string>(&v)) {
            // SQLite columns without affinity may hand numbers back as text.
            try {
                size_t used = 0;
                if constexpr (std::is_integral_v<T>) {
                    long long parsed = std::stoll(*s, &used);
                    if (used == s->size()) n = CheckedNumber<T>(parsed);
                } else {
                    double parsed = std::stod(*s, &used);
                    if (used == s->size()) n = CheckedNumber<T>(parsed);
                }
            } catch (...) {
                return false;
            }
        }
        if (!n) return false;
        out = *n;
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (auto* s = std::get_if<std::string>(&v)) {
            out = *s;
            return true;
        }
        if (auto* i = std::get_if<std::int64_t>(&v)) {
            out = std::to_string(*i);
            return true;
        }
        if (auto* d = std::get_if<double>(&v)) {
            out = std::to_string(*d);
            return true;
        }
        out.clear();
        return true;
    } else {
        return false;
    }
}

template <class Row>
struct FieldDef {
    std::string name;
    bool scalar = true;
    std::function<FieldValue(const Row&)> get;           // scalars only
    std::function<bool(Row&, const FieldValue&)> set;    // scalars only
    std::function<nlohmann::json(const Row&)> toJson;
    std::function<bool(Row&, const nlohmann::json&)> fromJson;
};

template <class Row>
using FieldTable = std::vector<FieldDef<Row>>;

// One field: a member pointer under its exact name.
template <class Row, class M>
FieldDef<Row> F(std::string name, M Row::*member) {
    FieldDef<Row> d;
    d.name = std::move(name);
    constexpr bool scalar = Scalar<M> || OptionalScalar<M>::value;
    if constexpr (scalar) {
        d.scalar = true;
        d.get = [member](const Row& r) { return ToFieldValue(r.*member); };
        d.set = [member, name = d.name](Row& r, const FieldValue& v) {
            if (FromFieldValue(r.*member, v)) return true;
            if constexpr (IsNumberField<M>) {
                if (!std::holds_alternative<std::monostate>(v))
                    Log::Warning("bad value for " + name + ": not a number of its type; default kept");
            }
            return false;
        };
    } else {
        d.scalar = false;
    }
    d.toJson = [member](const Row& r) { return ToJson(r.*member); };
    d.fromJson = [member, name = d.name](Row& r, const nlohmann::json& j) {
        if (FromJson(r.*member, j)) return true;
        if constexpr (IsNumberField<M>) {
            if (j.is_number()) Log::Warning("bad value for " + name + ": " + j.dump() + " is out of range; default kept");
        }
        return false;
    };
    return d;
}

template <class T>
nlohmann::json ToJson(const T& value) {
    if constexpr (HasFields<T>) {
        nlohmann::json j = nlohmann::json::object();
        for (const auto& f : T::Fields()) j[f.name] = f.toJson(value);
        return j;
    } else if constexpr (IsVector<T>::value) {
        nlohmann::json j = nlohmann::json::array();
        for (const auto& e : value) j.push_back(ToJson(e));
        return j;
    } else if constexpr (IsOptional<T>::value) {
        return value ? ToJson(*value) : nlohmann::json(nullptr);
    } else {
        return nlohmann::json(value);
    }
}

// Reads what fits; members the text lacks, or whose type does not match, keep their values.
template <class T>
bool FromJson(T& out, const nlohmann::json& j) {
    if constexpr (HasFields<T>) {
        if (!j.is_object()) return false;
        for (const auto& f : T::Fields()) {
            auto it = j.find(f.name);
            if (it != j.end()) f.fromJson(out, *it);
        }
        return true;
    } else if constexpr (IsVector<T>::value) {
        if (!j.is_array()) return false;
        out.clear();
        for (const auto& e : j) {
            typename T::value_type v{};
            if (FromJson(v, e)) out.push_back(std::move(v));
        }
        return true;
    } else if constexpr (IsOptional<T>::value) {
        if (j.is_null()) {
            out.reset();
            return true;
        }
        typename T::value_type v{};
        if (!FromJson(v, j)) return false;
        out = std::move(v);
        return true;
    } else if constexpr (std::is_same_v<T, bool>) {
        if (j.is_boolean()) { out = j.get<bool>(); return true; }
        if (j.is_number_integer()) { out = j.get<long long>() != 0; return true; }
        return false;
    } else if constexpr (std::is_arithmetic_v<T>) {
        std::optional<T> n;
        if (j.is_number_unsigned()) n = CheckedNumber<T>(j.get<std::uint64_t>());
        else if (j.is_number_integer()) n = CheckedNumber<T>(j.get<std::int64_t>());
        else if (j.is_number_float()) n = CheckedNumber<T>(j.get<double>());
        if (!n) return false;
        out = *n;
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (j.is_string()) { out = j.get<std::string>(); return true; }
        if (j.is_null()) { out.clear(); return true; }
        return false;
    } else {
        static_assert(sizeof(T) == 0, "type has no JSON form");
    }
}

} // namespace Platform
