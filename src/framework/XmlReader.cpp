/*
 * Builds an element tree in one forward pass by recursive descent. ParseXml skips a byte order
 * mark and the markup before the root, Element reads the root and calls itself for each child, and
 * the text must end after the trailing markup. The parser's methods share the cursor i and leave
 * it just past what they consumed. An error throws through Fail, so a caller never receives a
 * partial tree.
 */
#include "framework/XmlReader.h"

#include <cctype>
#include <stdexcept>

#include "platform/Utf8.h"

namespace Morva {

namespace {

struct Parser {
    // Held by reference, so the text must outlive the parser.
    const std::string& s;
    size_t i = 0;

    // The reported position is a byte offset, not a character or line count.
    [[noreturn]] void Fail(const char* what) const {
        throw std::runtime_error(std::string("XML: ") + what + " at " + std::to_string(i));
    }
    // At the end of the text this compares an empty range and answers false. The cursor must not
    // pass s.size(), or compare throws out_of_range.
    bool Starts(const char* p) const { return s.compare(i, std::char_traits<char>::length(p), p) == 0; }
    void Blanks() {
        while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    }
    void SkipPast(const char* end) {
        const size_t at = s.find(end, i);
        if (at == std::string::npos) Fail("unterminated markup");
        i = at + std::char_traits<char>::length(end);
    }
    // Declarations, comments and processing instructions between elements.
    void Misc() {
        for (;;) {
            Blanks();
            if (Starts("<?")) SkipPast("?>");
            else if (Starts("<!--")) SkipPast("-->");
            else if (Starts("<!DOCTYPE")) SkipPast(">");
            else return;
        }
    }
    std::string Name() {
        const size_t start = i;
        // Bytes from 0x80 up are accepted, so UTF-8 names pass through without being decoded.
        while (i < s.size() && (std::isalnum(static_cast<unsigned char>(s[i])) || s[i] == '_' || s[i] == '-' ||
                                s[i] == '.' || s[i] == ':' || static_cast<unsigned char>(s[i]) >= 0x80))
            ++i;
        if (i == start) Fail("name expected");
        return s.substr(start, i - start);
    }
    // Cuts at the first colon: "a:item" becomes "item".
    static std::string Local(const std::string& name) {
        const size_t colon = name.find(':');
        return colon == std::string::npos ? name : name.substr(colon + 1);
    }
    std::string Entity() {
        // at '&'
        const size_t semi = s.find(';', i);
        // Allows at most 11 characters between '&' and ';', so a stray '&' does not pair with a
        // semicolon far away.
        if (semi == std::string::npos || semi - i > 12) Fail("bad entity");
        const std::string e = s.substr(i + 1, semi - i - 1);
        i = semi + 1;
        if (e == "lt") return "<";
        if (e == "gt") return ">";
        if (e == "amp") return "&";
        if (e == "quot") return "\"";
        if (e == "apos") return "'";
        if (e.size() > 1 && e[0] == '#') {
            unsigned long cp = 0;
            try {
                // "&#x41;" and "&#65;" both give 65, the letter A. stoul throws when it finds no
                // digits or the number is too large, and the catch turns that into a parse error.
                cp = e[1] == 'x' ? std::stoul(e.substr(2), nullptr, 16) : std::stoul(e.substr(1), nullptr, 10);
            } catch (...) {
                Fail("bad character reference");
            }
            // Zero, surrogate halves and values above the Unicode range have no valid character to
            // append.
            if (cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) Fail("bad character reference");
            std::string out;
            Platform::AppendUtf8(out, cp);
            return out;
        }
        Fail("unknown entity");
    }
    std::string AttributeValue() {
        if (i >= s.size() || (s[i] != '"' && s[i] != '\'')) Fail("quoted value expected");
        // The value ends only at the same kind of quote, so the other kind may appear inside it.
        const char q = s[i++];
        std::string out;
        while (i < s.size() && s[i] != q) {
            if (s[i] == '&') out += Entity();
            else if (s[i] == '<') Fail("'<' in a value");
            else out += s[i++];
        }
        if (i >= s.size()) Fail("unterminated value");
        ++i;
        return out;
    }
    XmlElement Element(int depth) {
        // Bounds the recursion and with it the stack use. The root has depth 0, so 201 levels are
        // accepted.
        if (depth > 200) Fail("nesting too deep");
        if (i >= s.size() || s[i] != '<') Fail("element expected");
        ++i;
        // The prefixed name is kept because the end tag has to repeat it exactly, while the tree
        // stores only the local part.
        const std::string raw = Name();
        XmlElement el;
        el.name = Local(raw);
        for (;;) {
            Blanks();
            if (i >= s.size()) Fail("unterminated tag");
            if (s[i] == '/') {
                if (!Starts("/>")) Fail("'/>' expected");
                i += 2;
                return el;
            }
            if (s[i] == '>') {
                ++i;
                break;
            }
            const std::string attr = Name();
            Blanks();
            if (i >= s.size() || s[i] != '=') Fail("'=' expected");
            ++i;
            Blanks();
            const std::string value = AttributeValue();
            // The prefix is ignored. Other attributes are checked for syntax and then dropped.
            if (Local(attr) == "nil" && value == "true") el.nil = true;
        }
        // Text around children is joined and blanks are kept: "a<b/>c" gives the text "ac". The
        // tests for special markup must precede the one for a plain '<', which would try to read a
        // comment as a child.
        for (;;) {
            if (i >= s.size()) Fail("unterminated element");
            if (Starts("</")) {
                i += 2;
                if (Name() != raw) Fail("mismatched end tag");
                Blanks();
                if (i >= s.size() || s[i] != '>') Fail("'>' expected");
                ++i;
                return el;
            }
            if (Starts("<!--")) SkipPast("-->");
            else if (Starts("<![CDATA[")) {
                const size_t start = i + 9;
                const size_t end = s.find("]]>", start);
                if (end == std::string::npos) Fail("unterminated CDATA");
                // CDATA is copied as it stands, so "&amp;" inside it remains five characters.
                el.text += s.substr(start, end - start);
                i = end + 3;
            } else if (Starts("<?")) SkipPast("?>");
            else if (s[i] == '<') el.children.push_back(Element(depth + 1));
            else if (s[i] == '&') el.text += Entity();
            else el.text += s[i++];
        }
    }
};

} // namespace

// Returns the first match among direct children. The pointer refers into the vector, so it is
// valid only while this element lives and its children are not changed.
const XmlElement* XmlElement::Child(const std::string& childName) const {
    for (const auto& c : children)
        if (c.name == childName) return &c;
    return nullptr;
}

XmlElement ParseXml(const std::string& data) {
    Parser p{data};
    if (p.Starts("\xEF\xBB\xBF")) p.i = 3;
    p.Misc();
    XmlElement root = p.Element(0);
    p.Misc();
    // Comments and blanks may follow the root; a second root or loose text is an error.
    if (p.i != data.size()) p.Fail("text after the root element");
    return root;
}

} // namespace Morva
