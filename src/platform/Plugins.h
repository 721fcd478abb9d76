#pragma once
// The plugin host: where the device's plugin classes ("com.talvern." ...) live on the desktop.
// Each class is a set of static and instance methods by name; the desktop stand-ins install
// themselves, and tests install their own to drive the answers or make calls fail.
//
//   auto cls = Platform::PluginClass::Load("com.talvern.utility.UserData");   // null: no such class
//   std::optional<std::string> code = cls->CallStatic<std::string>("getCountryCode");
//
// Nothing here throws to the caller: a missing class is a null handle, and a missing method, a
// method that fails or an answer of another type is nullopt.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace Platform {

using PluginValue = std::variant<std::monostate, bool, int, long long, float, std::string, std::vector<std::string>>;
using PluginArgs = std::vector<PluginValue>;

struct PluginClassDef {
    // A method may throw to report failure; the host turns that into nullopt.
    using Method = std::function<PluginValue(const PluginArgs&)>;
    std::map<std::string, Method> statics;
    std::map<std::string, Method> methods;  // instance methods
    bool constructible = true;              // has a no-argument constructor
    bool standIn = false;                   // a desktop stand-in: the first load says so in the log
};

// The answer as R, or nullopt when it is of another type.
template <class R>
std::optional<R> PluginResultAs(const std::optional<PluginValue>& v) {
    if (!v) return std::nullopt;
    if (auto* r = std::get_if<R>(&*v)) return *r;
    if constexpr (std::is_same_v<R, long long>) {
        if (auto* i = std::get_if<int>(&*v)) return static_cast<long long>(*i);
    } else if constexpr (std::is_same_v<R, float>) {
        if (auto* i = std::get_if<int>(&*v)) return static_cast<float>(*i);
    }
    return std::nullopt;
}

class PluginClass {
public:
    // Null when no class of that name is installed.
    static std::shared_ptr<PluginClass> Load(const std::string& name);
    const std::string& Name() const { return name_; }

    // nullopt when the method is missing or fails; a method without a result gives monostate.
    std::optional<PluginValue> CallStatic(const std::string& method, const PluginArgs& args = {}) const;
    template <class R>
    std::optional<R> CallStatic(const std::string& method, const PluginArgs& args = {}) const {
        return PluginResultAs<R>(CallStatic(method, args));
    }

    explicit PluginClass(std::string name) : name_(std::move(name)) {}

private:
    std::string name_;
};

class PluginObject {
public:
    // Made with the class's no-argument constructor; null when there is no such class or constructor.
    static std::shared_ptr<PluginObject> New(const std::string& className);
    const std::string& ClassName() const { return className_; }

    std::optional<PluginValue> Call(const std::string& method, const PluginArgs& args = {}) const;
    template <class R>
    std::optional<R> Call(const std::string& method, const PluginArgs& args = {}) const {
        return PluginResultAs<R>(Call(method, args));
    }

    explicit PluginObject(std::string className) : className_(std::move(className)) {}

private:
    std::string className_;
};

class Plugins {
public:
    // Installs (or replaces) a class.
    static void Install(const std::string& name, PluginClassDef def);
    static void Uninstall(const std::string& name);
    static bool IsInstalled(const std::string& name);
    // A copy of an installed class, e.g. to put it back after a test replaced it.
    static std::optional<PluginClassDef> Definition(const std::string& name);
    // Method calls that reached a class, whatever their outcome.
    static long long CallCount();
};

} // namespace Platform
