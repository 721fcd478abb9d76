#pragma once
#include <functional>
#include <string>
#include <unordered_map>
#include <variant>

namespace Platform {

class Behaviour;

// The argument of a by-name call: none, or one plain value.
using Value = std::variant<std::monostate, bool, int, float, std::string>;

int ValueToInt(const Value& v);
float ValueToFloat(const Value& v);
bool ValueToBool(const Value& v);
std::string ValueToString(const Value& v);

template <class A> A ValueAs(const Value& v) {
    if constexpr (std::is_same_v<A, int>) return ValueToInt(v);
    else if constexpr (std::is_same_v<A, float>) return ValueToFloat(v);
    else if constexpr (std::is_same_v<A, bool>) return ValueToBool(v);
    else if constexpr (std::is_same_v<A, std::string>) return ValueToString(v);
    else if constexpr (std::is_same_v<A, Value>) return v;
    else static_assert(sizeof(A) == 0, "unsupported by-name argument type");
}

// The methods of one behaviour class that can be reached by name.
class MethodTable {
public:
    using Call = std::function<void(Behaviour&, const Value&)>;
    MethodTable() = default;
    MethodTable(std::initializer_list<std::pair<const std::string, Call>> entries) : calls_(entries) {}
    const Call* Find(const std::string& name) const {
        auto it = calls_.find(name);
        return it == calls_.end() ? nullptr : &it->second;
    }
    void Add(std::string name, Call call) { calls_[std::move(name)] = std::move(call); }

private:
    std::unordered_map<std::string, Call> calls_;
};

// Wraps a member function of T taking nothing or one plain argument.
template <class T>
MethodTable::Call Method(void (T::*f)()) {
    return [f](Behaviour& b, const Value&) { (static_cast<T&>(b).*f)(); };
}
template <class T, class A>
MethodTable::Call Method(void (T::*f)(A)) {
    using Arg = std::remove_cvref_t<A>;
    return [f](Behaviour& b, const Value& v) { (static_cast<T&>(b).*f)(ValueAs<Arg>(v)); };
}

} // namespace Platform
