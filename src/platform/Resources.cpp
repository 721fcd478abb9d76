/*
 * Keeps a table of builders by path and runs the registered one between the engine's BeginBuild
 * and EndBuild; an unknown path gives null without starting a build.
 */
#include "platform/Resources.h"

#include <map>

#include "platform/Engine.h"

namespace Platform {
namespace {
std::map<std::string, Resources::Template>& Table() {
    // Made on the first call, so registrations during static initialisation find it ready.
    static std::map<std::string, Resources::Template> t;
    return t;
}
} // namespace

void Resources::Register(const std::string& path, Template make) { Table()[path] = std::move(make); }
bool Resources::Has(const std::string& path) { return Table().count(path) > 0; }

GameObject* Resources::Instantiate(const std::string& path) {
    auto it = Table().find(path);
    if (it == Table().end()) return nullptr;
    Engine& e = Engine::Current();
    e.BeginBuild();
    GameObject* obj = it->second();
    e.EndBuild();
    return obj;
}

} // namespace Platform
