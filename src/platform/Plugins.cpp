/*
 * Keeps one process-wide table of plugin classes by name and routes calls to their functions. Load
 * and New check the name once and hand out handles that hold only that name; CallStatic and Call
 * both go through Invoke, which looks the class up again. Replacing or removing a class therefore
 * changes what existing handles do on their next call.
 */
#include "platform/Plugins.h"

#include <exception>
#include <set>

#include "platform/Log.h"

namespace Platform {
namespace {

struct Host {
    std::map<std::string, PluginClassDef> classes;
    std::set<std::string> announced;
    long long calls = 0;
};

Host& H() {
    static Host h;
    return h;
}

// The pointer leads into the map and is good only until that class is uninstalled.
const PluginClassDef* Find(const std::string& name) {
    auto it = H().classes.find(name);
    return it == H().classes.end() ? nullptr : &it->second;
}

void Announce(const std::string& name, const PluginClassDef& def) {
    // insert reports false for a name already there, so the message comes once per name until
    // Install erases it.
    if (!def.standIn || !H().announced.insert(name).second) return;
    Log::Message("plugin: " + name + " is a desktop stand-in");
}

std::optional<PluginValue> Invoke(const std::string& cls, bool isStatic, const std::string& method,
                                  const PluginArgs& args) {
    const PluginClassDef* def = Find(cls);
    if (!def) {
        Log::Warning("plugin: no class " + cls);
        return std::nullopt;
    }
    // Counted before the method lookup: a call to a missing method counts, one to a missing class
    // does not.
    ++H().calls;
    const auto& table = isStatic ? def->statics : def->methods;
    auto it = table.find(method);
    if (it == table.end() || !it->second) {
        Log::Warning("plugin: " + cls + " has no method " + method);
        return std::nullopt;
    }
    // Copy: the method may replace its own class.
    const PluginClassDef::Method m = it->second;
    // From here on def and it may dangle, since the method may uninstall its own class; the
    // handlers use only cls and method.
    try {
        return m(args);
    } catch (const std::exception& e) {
        Log::Warning("plugin: " + cls + "." + method + " failed: " + e.what());
    } catch (...) {
        Log::Warning("plugin: " + cls + "." + method + " failed");
    }
    return std::nullopt;
}

} // namespace

std::shared_ptr<PluginClass> PluginClass::Load(const std::string& name) {
    const PluginClassDef* def = Find(name);
    if (!def) {
        Log::Warning("plugin: no class " + name);
        return nullptr;
    }
    Announce(name, *def);
    return std::make_shared<PluginClass>(name);
}

std::optional<PluginValue> PluginClass::CallStatic(const std::string& method, const PluginArgs& args) const {
    return Invoke(name_, true, method, args);
}

std::shared_ptr<PluginObject> PluginObject::New(const std::string& className) {
    const PluginClassDef* def = Find(className);
    if (!def || !def->constructible) {
        Log::Warning("plugin: cannot make an object of " + className);
        return nullptr;
    }
    Announce(className, *def);
    return std::make_shared<PluginObject>(className);
}

// Only the class name is passed on, so objects of one class share the same functions, which are
// not told which object was called.
std::optional<PluginValue> PluginObject::Call(const std::string& method, const PluginArgs& args) const {
    return Invoke(className_, false, method, args);
}

void Plugins::Install(const std::string& name, PluginClassDef def) {
    H().classes[name] = std::move(def);
    H().announced.erase(name);  // a new class: its first load speaks again
}
void Plugins::Uninstall(const std::string& name) { H().classes.erase(name); }
bool Plugins::IsInstalled(const std::string& name) { return Find(name) != nullptr; }

std::optional<PluginClassDef> Plugins::Definition(const std::string& name) {
    const PluginClassDef* def = Find(name);
    if (!def) return std::nullopt;
    return *def;
}

long long Plugins::CallCount() { return H().calls; }

} // namespace Platform
