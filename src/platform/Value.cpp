/*
 * Converts the argument of a by-name call to the type a method takes. Each function tests its own
 * type first, then the others; an empty value gives zero, false or "".
 */
#include "platform/Value.h"

#include <cstdlib>

namespace Platform {

int ValueToInt(const Value& v) {
    if (auto* i = std::get_if<int>(&v)) return *i;
    // Cuts toward zero: 2.9 gives 2 and -2.9 gives -2.
    if (auto* f = std::get_if<float>(&v)) return static_cast<int>(*f);
    if (auto* b = std::get_if<bool>(&v)) return *b ? 1 : 0;
    // Reads leading digits: "12ab" gives 12, "abc" gives 0.
    if (auto* s = std::get_if<std::string>(&v)) return std::atoi(s->c_str());
    return 0;
}
float ValueToFloat(const Value& v) {
    if (auto* f = std::get_if<float>(&v)) return *f;
    if (auto* i = std::get_if<int>(&v)) return static_cast<float>(*i);
    if (auto* b = std::get_if<bool>(&v)) return *b ? 1.0f : 0.0f;
    if (auto* s = std::get_if<std::string>(&v)) return static_cast<float>(std::atof(s->c_str()));
    return 0.0f;
}
bool ValueToBool(const Value& v) {
    if (auto* b = std::get_if<bool>(&v)) return *b;
    if (auto* i = std::get_if<int>(&v)) return *i != 0;
    if (auto* f = std::get_if<float>(&v)) return *f != 0.0f;
    // Just these spellings count: "2" is false, though the int 2 is true.
    if (auto* s = std::get_if<std::string>(&v)) return *s == "true" || *s == "True" || *s == "1";
    return false;
}
std::string ValueToString(const Value& v) {
    if (auto* s = std::get_if<std::string>(&v)) return *s;
    if (auto* i = std::get_if<int>(&v)) return std::to_string(*i);
    // Six decimals: 1.5 becomes "1.500000".
    if (auto* f = std::get_if<float>(&v)) return std::to_string(*f);
    if (auto* b = std::get_if<bool>(&v)) return *b ? "True" : "False";
    return "";
}

} // namespace Platform
