#pragma once
// One entry of a request's pair list: name, value, name, value, ...
// A value is a text, an integer, an optional integer, a truth value, a date-time, null, or (for the
// user-server client) an array of values that repeats its field.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/Clock.h"

namespace Morva {

class FormValue {
public:
    FormValue() = default;                       // null
    FormValue(std::nullptr_t) {}
    FormValue(std::nullopt_t) {}
    FormValue(const char* text) : null_(text == nullptr), text_(text ? text : "") {}
    FormValue(std::string text) : null_(false), text_(std::move(text)) {}
    FormValue(const std::optional<std::string>& text) : null_(!text), text_(text ? *text : "") {}
    FormValue(bool b) : null_(false), text_(b ? "True" : "False") {}
    FormValue(int n) : null_(false), text_(std::to_string(n)) {}
    FormValue(long n) : null_(false), text_(std::to_string(n)) {}
    FormValue(long long n) : null_(false), text_(std::to_string(n)) {}
    FormValue(const std::optional<int>& n) : null_(!n), text_(n ? std::to_string(*n) : "") {}
    FormValue(const std::optional<long long>& n) : null_(!n), text_(n ? std::to_string(*n) : "") {}
    FormValue(const Platform::DateTime& d);      // as DefaultTimeText
    FormValue(std::vector<FormValue> elements) : null_(false), array_(true), elements_(std::move(elements)) {}
    FormValue(const std::vector<std::string>& elements);

    bool IsNull() const { return null_; }
    bool IsArray() const { return array_; }
    // The text form ("" for null and arrays).
    const std::string& Text() const { return text_; }
    const std::vector<FormValue>& Elements() const { return elements_; }

private:
    bool null_ = true;
    bool array_ = false;
    std::string text_;
    std::vector<FormValue> elements_;
};

using FormPairs = std::vector<FormValue>;

FormPairs ToFormPairs(const std::vector<std::string>& texts);

} // namespace Morva
