#pragma once
// Text utilities. Texts are UTF-8; lengths and positions count UTF-16 code units, as the
// framework's callers expect. "Absent" texts are null pointers in the overloads that take them.
#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/XmlReader.h"
#include "platform/Fields.h"

namespace Morva {

class StringCustom {
public:
    static inline const std::string ReplaceWord = "#";

    static std::string Append(const std::string* top, const std::vector<const std::string*>* texts);
    static std::string Append(const std::string& top, const std::vector<std::string>& texts);
    static std::string Append(const std::vector<const std::string*>* texts);
    static std::string Append(const std::vector<std::string>& texts);
    // Values of any kind: only non-empty texts are taken.
    static std::string Append(const std::vector<std::any>& values);

    static bool CompareLikeSize(const std::string* a, const std::string* b);
    static bool CompareLikeSize(const std::string& a, const std::string& b) { return CompareLikeSize(&a, &b); }

    static std::string SubstringLeft(const std::string& target, int length);
    static std::string SubstringRight(const std::string& target, int length);
    // start counts from 1.
    static std::string SubstringMiddle(const std::string& target, int start);
    static std::string SubstringMiddle(const std::string& target, int start, int length);

    static bool HasString(const std::string* target, const std::string* word);
    static bool HasString(const std::string& target, const std::string& word) { return HasString(&target, &word); }

    // Replaces "#0", "#1", ... by after[0], after[1], ... in turn (absent or empty entries skipped).
    static std::string OrderReplace(const std::string* before, const std::vector<const std::string*>* after);
    static std::string OrderReplace(const std::string& before, const std::vector<std::string>& after);

    // Length in UTF-16 code units.
    static int Utf16Length(const std::string& text);

    // A T read from XML text whose root element holds one child element per field of T's field
    // table (scalar fields; xsi:nil="true" reads as null). Malformed XML throws std::runtime_error.
    template <class T> static std::shared_ptr<T> ToXmlObject(const std::string& data);
};

template <class T>
std::shared_ptr<T> StringCustom::ToXmlObject(const std::string& data) {
    const XmlElement root = ParseXml(data);
    auto out = std::make_shared<T>();
    for (const auto& f : T::Fields()) {
        if (!f.scalar) continue;
        const XmlElement* child = root.Child(f.name);
        if (!child) continue;
        if (child->nil) {
            f.set(*out, Platform::FieldValue{});
        } else if (!f.set(*out, Platform::FieldValue{child->text})) {
            if (child->text == "true") f.set(*out, Platform::FieldValue{std::int64_t{1}});
            else if (child->text == "false") f.set(*out, Platform::FieldValue{std::int64_t{0}});
        }
    }
    return out;
}

} // namespace Morva

