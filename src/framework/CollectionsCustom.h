#pragma once
// Collection tests and builders. "Absent" is a null pointer for the collection itself and, for
// elements, a null pointer, an empty std::optional or an empty std::any.
#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

namespace Morva {

// A key of a Hashtable: the plain values a key can be.
using HashKey = std::variant<std::int64_t, double, bool, std::string>;
struct HashKeyHash {
    size_t operator()(const HashKey& k) const { return std::hash<HashKey>{}(k); }
};
// A table of values of any kind; an empty std::any is an absent value.
using Hashtable = std::unordered_map<HashKey, std::any, HashKeyHash>;
// A text dictionary whose values may be absent.
using TextDictionary = std::unordered_map<std::string, std::optional<std::string>>;
using OptionalText = std::optional<std::string>;

namespace detail {
template <class T> bool Absent(const T&) { return false; }
template <class T> bool Absent(T* const& p) { return p == nullptr; }
template <class T> bool Absent(const std::shared_ptr<T>& p) { return p == nullptr; }
template <class T> bool Absent(const std::unique_ptr<T>& p) { return p == nullptr; }
template <class T> bool Absent(const std::optional<T>& o) { return !o.has_value(); }
inline bool Absent(const std::any& a) { return !a.has_value(); }
} // namespace detail

class CollectionsCustom {
public:
    template <class T> static bool IsNullOrEmpty(const std::vector<T>* list) { return !list || list->empty(); }
    template <class T> static bool IsNullOrEmpty(const std::vector<std::vector<T>>* grid) {
        if (!grid) return true;
        for (const auto& row : *grid)
            if (!row.empty()) return false;
        return true;
    }
    template <class T> static bool IsNullOrEmpty(const std::vector<T>* list, size_t index) {
        return !list || index >= list->size() || detail::Absent((*list)[index]);
    }
    template <class T> static bool IsNullOrExist(const std::vector<T>* array, size_t index) {
        return IsNullOrEmpty(array, index);
    }
    static bool IsNullOrEmpty(const Hashtable* table) { return !table || table->empty(); }
    static bool IsNullOrEmpty(const Hashtable* table, const HashKey& key) {
        if (!table) return true;
        auto it = table->find(key);
        return it == table->end() || !it->second.has_value();
    }
    static bool IsNullOrEmpty(const TextDictionary* dict, const std::string& key) {
        if (!dict) return true;
        auto it = dict->find(key);
        return it == dict->end() || !it->second.has_value();
    }

    template <class T> static const std::vector<T>* ToCollection(const std::vector<T>* array) { return array; }
    // Absent for an absent or empty array; otherwise a new list of every element, absent ones too.
    template <class T> static std::unique_ptr<std::vector<T>> ToList(const std::vector<T>* array) {
        if (!array || array->empty()) return nullptr;
        return std::make_unique<std::vector<T>>(*array);
    }

    // Pair tables from a flat key, value, key, value array. Odd length: an error line and null.
    // An absent or repeated key throws std::invalid_argument.
    static std::unique_ptr<Hashtable> CollectionToHashtable(const std::vector<std::any>* values);
    static std::unique_ptr<Hashtable> CollectionToHashtable(const std::vector<OptionalText>* texts);
    static std::unique_ptr<TextDictionary> CollectionToDictionary(const std::vector<OptionalText>* texts);
    // Adds the pairs to *dict, making it first when it holds none; returns *dict (null when nothing taken).
    static TextDictionary* CollectionToDictionary(std::unique_ptr<TextDictionary>& dict, const std::vector<OptionalText>* texts);

    // The present elements of array appended to list (a new list when list is null).
    template <class T>
    static std::unique_ptr<std::vector<T>> AddCollection(std::unique_ptr<std::vector<T>> list,
                                                         const std::vector<T>* array) {
        if (!array || array->empty()) return list;
        if (!list) list = std::make_unique<std::vector<T>>();
        for (const auto& e : *array)
            if (!detail::Absent(e)) list->push_back(e);
        return list;
    }
    // The same list without its absent elements; null for a null or empty list.
    template <class T> static std::vector<T>* RemoveAtNull(std::vector<T>* list) {
        if (!list || list->empty()) return nullptr;
        for (size_t i = list->size(); i-- > 0;)
            if (detail::Absent((*list)[i])) list->erase(list->begin() + static_cast<std::ptrdiff_t>(i));
        return list;
    }

    static HashKey KeyOf(const std::any& value);  // throws std::invalid_argument when absent or not a plain value
};

} // namespace Morva
