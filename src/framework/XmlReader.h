#pragma once
// A small XML reader for ToXmlObject: elements, text, the five entities and character references,
// comments, the declaration and CDATA. Malformed text throws std::runtime_error.
#include <string>
#include <vector>

namespace Morva {

struct XmlElement {
    std::string name;          // without a namespace prefix
    std::string text;          // the element's own text, entities resolved
    bool nil = false;          // xsi:nil="true"
    std::vector<XmlElement> children;

    const XmlElement* Child(const std::string& childName) const;
};

XmlElement ParseXml(const std::string& data);

} // namespace Morva
