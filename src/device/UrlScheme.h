#pragma once
// The URL-scheme bridge over "com.talvern.utility.UrlScheme": opens url followed by the escaped
// add; the desktop stand-in hands the link to the opener (https and mailto only).
#include <string>

#include "device/AndroidBase.h"
#include "platform/Object.h"

namespace Morva::Android {

class UrlScheme : public AndroidBase<UrlScheme> {
public:
    std::string ClassName() const override { return "com.talvern.utility.UrlScheme"; }
    std::unique_ptr<Platform::Behaviour> CloneBehaviour() const override { return std::make_unique<UrlScheme>(*this); }

    // Nothing for an empty url or a missing add.
    static void Open(const std::string& url, const std::string* add, Platform::GameObject* gameObject,
                     const std::string& methodName);
    // Characters that may not stand in a URI percent-encoded; " " is "%20" and "#" is "%23".
    static std::string EscapeAdd(const std::string& add);
};

void InstallDesktopUrlScheme();

} // namespace Morva::Android
