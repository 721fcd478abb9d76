#pragma once
// The base of the bridges that live on a scene object: one registered instance per bridge class,
// which keeps the handles of its plugin class and of one object of it, made on first need.
// Every call swallows its failures; a bridge without a registered instance does nothing.
#include <memory>
#include <string>

#include "framework/Singleton.h"
#include "platform/Plugins.h"

namespace Morva::Android {

template <class T>
class AndroidBase : public Morva::Singleton<T> {
public:
    // The separator the bridges join lists with.
    static constexpr const char* Split = "_";

    // The fully qualified name of the plugin class this bridge drives.
    virtual std::string ClassName() const = 0;

    static Platform::PluginObject* AJO() {
        T* t = Morva::Singleton<T>::Instance();
        return t ? t->ajo.get() : nullptr;
    }
    static bool ExistAndroidJavaObject() {
        T* t = Morva::Singleton<T>::Instance();
        if (!t) return false;
        if (!t->ajo) t->ajo = Platform::PluginObject::New(t->ClassName());  // tried again next time on failure
        return t->ajo != nullptr;
    }
    static Platform::PluginClass* AJC() {
        T* t = Morva::Singleton<T>::Instance();
        return t ? t->ajc.get() : nullptr;
    }
    static bool ExistAndroidJavaClass() {
        T* t = Morva::Singleton<T>::Instance();
        if (!t) return false;
        if (!t->ajc) t->ajc = Platform::PluginClass::Load(t->ClassName());
        return t->ajc != nullptr;
    }

    static void Call(const std::string& methodName, const Platform::PluginArgs& args = {}) {
        if (ExistAndroidJavaObject()) AJO()->Call(methodName, args);
    }
    template <class R>
    static R Call(const std::string& methodName, const Platform::PluginArgs& args = {}) {
        if (!ExistAndroidJavaObject()) return R{};
        return AJO()->template Call<R>(methodName, args).value_or(R{});
    }
    static void CallStatic(const std::string& methodName, const Platform::PluginArgs& args = {}) {
        if (ExistAndroidJavaClass()) AJC()->CallStatic(methodName, args);
    }
    template <class R>
    static R CallStatic(const std::string& methodName, const Platform::PluginArgs& args = {}) {
        if (!ExistAndroidJavaClass()) return R{};
        return AJC()->template CallStatic<R>(methodName, args).value_or(R{});
    }

    // The bridges' off switch; never on in this game.
    static bool Skip() { return false; }

protected:
    std::shared_ptr<Platform::PluginObject> ajo;
    std::shared_ptr<Platform::PluginClass> ajc;
};

} // namespace Morva::Android
