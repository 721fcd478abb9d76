#include "device/UrlScheme.h"

#include <cctype>
#include <cstdio>
#include <stdexcept>

#include "platform/LinkOpener.h"
#include "platform/Plugins.h"

namespace Morva::Android {
namespace {

Platform::PluginClassDef UrlSchemeStandIn() {
    Platform::PluginClassDef d;
    d.standIn = true;
    d.statics = {
        {"open",
         [](const Platform::PluginArgs& a) {
             // The count must match the three values Open sends, but only the link's type is
             // checked, since only the link is read.
             if (a.size() != 3 || !std::holds_alternative<std::string>(a[0]))
                 throw std::invalid_argument("open takes three texts");
             Platform::LinkOpener::Open(std::get<std::string>(a[0]));
             return Platform::PluginValue{};
         }},
    };
    return d;
}

[[maybe_unused]] const bool installed = [] {
    InstallDesktopUrlScheme();
    return true;
}();

} // namespace

void InstallDesktopUrlScheme() { Platform::Plugins::Install("com.talvern.utility.UrlScheme", UrlSchemeStandIn()); }

std::string UrlScheme::EscapeAdd(const std::string& add) {
    // Characters allowed in a URI (unreserved and reserved) stay; the rest is percent-encoded.
    static const std::string allowed = "-._~:/?#[]@!$&'()*+,;=%";
    std::string out;
    // As a signed char, a byte such as 0xC3 could be negative, which isalnum does not accept;
    // unsigned, it prints as "%C3".
    for (unsigned char c : add) {
        // A percent sign stays, so "%20" is not encoded twice. "#" is in the list but excluded by
        // the second test: "a b#" becomes "a%20b%23".
        if (std::isalnum(c) || (allowed.find(static_cast<char>(c)) != std::string::npos && c != '#')) {
            out += static_cast<char>(c);
        } else {
            // Room for the percent sign, two hex digits and the terminating zero.
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", c);
            out += buf;
        }
    }
    return out;
}

void UrlScheme::Open(const std::string& url, const std::string* add, Platform::GameObject* gameObject,
                     const std::string& methodName) {
    if (url.empty() || !add || Skip()) return;
    // Only the addition is escaped; url goes out as given. A null object sends an empty name.
    CallStatic("open", {url + EscapeAdd(*add), std::string(gameObject ? gameObject->Name() : ""), methodName});
}

} // namespace Morva::Android
