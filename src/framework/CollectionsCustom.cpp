/*
 * Turns flat key, value, key, value arrays into lookup tables. The text overload of
 * CollectionToHashtable wraps its entries in std::any and calls the general one, which gets its
 * keys from KeyOf. The CollectionToDictionary that returns a new dictionary starts from an empty
 * pointer and calls the one that fills an existing dictionary. Both kinds of table insert through
 * Add; an odd length is logged and gives null, while a bad key throws.
 */
#include "framework/CollectionsCustom.h"

#include <stdexcept>

#include "framework/Debug.h"

namespace Morva {

namespace {
const char* kOddCount = "Hash requires an even number of arguments!";

template <class Table, class Key, class Value>
void Add(Table& table, Key key, Value value) {
    // emplace leaves an existing entry alone and reports false, which becomes the exception here:
    // "a", 1, "a", 2 throws at the second pair.
    if (!table.emplace(std::move(key), std::move(value)).second)
        throw std::invalid_argument("An item with the same key has already been added.");
}
} // namespace

HashKey CollectionsCustom::KeyOf(const std::any& v) {
    if (!v.has_value()) throw std::invalid_argument("Key cannot be null.");
    if (auto* s = std::any_cast<std::string>(&v)) return *s;
    if (auto* c = std::any_cast<const char*>(&v)) {
        // Must come before the conversion, since building a std::string from a null pointer is
        // undefined.
        if (!*c) throw std::invalid_argument("Key cannot be null.");
        return std::string(*c);
    }
    if (auto* t = std::any_cast<OptionalText>(&v)) {
        if (!*t) throw std::invalid_argument("Key cannot be null.");
        return **t;
    }
    if (auto* b = std::any_cast<bool>(&v)) return *b;
    // any_cast matches the exact type, so each integer type has its own test. All widen to 64
    // bits, so int 5 and long 5 are the same key, while 5 and 5.0 stay different keys because they
    // fill different variant alternatives.
    if (auto* i = std::any_cast<int>(&v)) return static_cast<std::int64_t>(*i);
    if (auto* l = std::any_cast<long>(&v)) return static_cast<std::int64_t>(*l);
    if (auto* ll = std::any_cast<long long>(&v)) return static_cast<std::int64_t>(*ll);
    if (auto* f = std::any_cast<float>(&v)) return static_cast<double>(*f);
    if (auto* d = std::any_cast<double>(&v)) return *d;
    // Reached by types not tested above, such as unsigned int.
    throw std::invalid_argument("Key is not a plain value.");
}

std::unique_ptr<Hashtable> CollectionsCustom::CollectionToHashtable(const std::vector<std::any>* values) {
    if (!values || values->empty()) return nullptr;
    auto table = std::make_unique<Hashtable>();
    table->reserve(values->size() / 2);
    // Checked before a pair is read, so an odd array never gives a partly filled table.
    if (values->size() % 2 != 0) {
        Debug::LogError(kOddCount);
        return nullptr;
    }
    // Only the key goes through KeyOf; an empty value is stored as it is.
    for (size_t i = 0; i + 1 < values->size(); i += 2) Add(*table, KeyOf((*values)[i]), (*values)[i + 1]);
    return table;
}

std::unique_ptr<Hashtable> CollectionsCustom::CollectionToHashtable(const std::vector<OptionalText>* texts) {
    if (!texts || texts->empty()) return nullptr;
    std::vector<std::any> values;
    values.reserve(texts->size());
    // An absent text becomes an empty std::any, which KeyOf refuses as a key but the table keeps
    // as a value.
    for (const auto& t : *texts) values.push_back(t ? std::any(*t) : std::any());
    return CollectionToHashtable(&values);
}

std::unique_ptr<TextDictionary> CollectionsCustom::CollectionToDictionary(const std::vector<OptionalText>* texts) {
    std::unique_ptr<TextDictionary> dict;
    if (!CollectionToDictionary(dict, texts)) return nullptr;
    return dict;
}

TextDictionary* CollectionsCustom::CollectionToDictionary(std::unique_ptr<TextDictionary>& dict,
                                                         const std::vector<OptionalText>* texts) {
    if (!texts || texts->empty()) return nullptr;
    if (!dict) dict = std::make_unique<TextDictionary>();
    if (texts->size() % 2 != 0) {
        Debug::LogError(kOddCount);
        return nullptr;
    }
    // Pairs go straight into the caller's dictionary: a key it already holds counts as repeated,
    // and pairs added before a throw stay in it.
    for (size_t i = 0; i + 1 < texts->size(); i += 2) {
        const OptionalText& key = (*texts)[i];
        if (!key) throw std::invalid_argument("Key cannot be null.");
        Add(*dict, *key, (*texts)[i + 1]);
    }
    // The unique_ptr keeps ownership; the returned pointer is only a view of the same dictionary.
    return dict.get();
}

} // namespace Morva
