#pragma once
// Templates of scene objects, registered by resource path (what a build's resource folder held).
#include <functional>
#include <string>

namespace Platform {

class GameObject;

class Resources {
public:
    // The builder makes the object tree; it returns null when the path holds something else.
    using Template = std::function<GameObject*()>;
    static void Register(const std::string& path, Template make);
    static bool Has(const std::string& path);
    static GameObject* Instantiate(const std::string& path);
};

} // namespace Platform
