/*
 * Turns configured server bases into request addresses. Base() reads and trims a setting, and
 * Join() appends a path unless the root is empty, so an unset base stays "" through every later
 * step. Morva::Url asks the configuration on each call, while VQ::Url keeps what it read until
 * Reload().
 */
#include "online/Url.h"

#include <memory>

#include "platform/Config.h"

namespace {

std::string Base(const std::string& key) {
    // Trailing slashes go because the tails begin with one: "host//" plus "/x" becomes "host/x".
    std::string b = Platform::Config::GetString(key);
    while (!b.empty() && b.back() == '/') b.pop_back();
    return b;
}

std::string Join(const std::string& root, const std::string& tail) {
    return root.empty() ? std::string() : root + tail;
}

} // namespace

namespace Morva {

std::string Url::GameBase() { return Base("server.game"); }
std::string Url::PresentBase() {
    std::string p = Base("server.present");
    // An unset present base falls back to the game base, itself possibly "".
    return p.empty() ? GameBase() : p;
}
std::string Url::BillingBase() { return Base("server.billing"); }
std::string Url::InstallBase() { return Base("server.install"); }

std::string Url::Main() { return Join(GameBase(), "/Ondrelle/rest"); }
std::string Url::Present() { return Join(PresentBase(), "/Ulmaret/rest"); }
std::string Url::Billing() { return Join(BillingBase(), "/Ostravin/rest"); }

std::string Url::Under(const std::string& root, const std::string& path) { return Join(root, "/" + path); }

} // namespace Morva

namespace VQ {
namespace {

std::unique_ptr<Url>& Held() {
    static std::unique_ptr<Url> url;
    return url;
}

Url::Environment ReadEnvironment(const std::string& name) {
    Url::Environment e;
    e._android._production = Base("server." + name);
    e._android._testing = Base("server." + name + "Testing");
    // For "user" this reads "server.userTestMode".
    e._android._testMode = ::Platform::Config::GetBool("server." + name + "TestMode");
    return e;
}

} // namespace

std::string Url::Environment::Address() const { return _android._testMode ? _android._testing : _android._production; }

const Url& Url::Instance() {
    if (!Held()) Reload();
    return *Held();
}

void Url::Reload() {
    // The new object is filled before it replaces the held one, which ends references obtained
    // earlier from Instance().
    auto u = std::make_unique<Url>();
    u->_user = ReadEnvironment("user");
    u->_purchase = ReadEnvironment("purchase");
    Held() = std::move(u);
}

std::string Url::User(const std::string& action) { return Join(Instance()._user.Address(), "/" + action); }
std::string Url::Purchase(const std::string& action) { return Join(Instance()._purchase.Address(), "/" + action); }

} // namespace VQ
