#pragma once
// The three singleton bases: the first instance wins, later copies remove themselves.
#include "framework/Debug.h"
#include "platform/Engine.h"
#include "platform/Object.h"

namespace Morva {

// One live copy at a time; the registration ends with the copy's scene.
template <class T>
class Singleton : public Platform::Behaviour {
public:
    static T* Instance() {
        T* t = instance.Get();
        if (!t) Debug::Log(Platform::ShortTypeName<T>() + " is not exist.");
        return t;
    }

protected:
    // Runs when the object is created; true means "this copy is not the live one: stop".
    virtual bool CheckInstance() {
        T* self = static_cast<T*>(this);
        if (instance.Get() == self) return true;
        if (!instance.Get()) {
            instance = self;
            return false;
        }
        SetEnabled(false);
        Platform::Engine::Destroy(gameObject());
        return true;
    }
    void OnCreated() override { CheckInstance(); }

    static inline Platform::Ref<T> instance;
};

// The same, and the live copy survives scene loads for the whole run.
template <class T>
class SingletonDontDestroy : public Singleton<T> {
protected:
    bool CheckInstance() override {
        if (Singleton<T>::CheckInstance()) return true;
        Platform::Engine::DontDestroyOnLoad(this->gameObject());
        return false;
    }
};

class UniqueSceneObject : public Singleton<UniqueSceneObject> {
public:
    void OnCreated() override;
    std::unique_ptr<Platform::Behaviour> CloneBehaviour() const override {
        return std::make_unique<UniqueSceneObject>(*this);
    }
};

// Keeps its object over scene loads; no check for copies.
class DontDestroySceneObject : public Platform::Behaviour {
public:
    void OnCreated() override { Platform::Engine::DontDestroyOnLoad(gameObject()); }
};

} // namespace Morva

// Found on demand: Instance searches the loaded scenes while nothing is registered.
template <class T>
class SingletonBehaviour : public Platform::Behaviour {
public:
    static T* Instance() {
        if (!instance.Get()) instance = Platform::Engine::Current().FindObjectOfType<T>();
        return instance.Get();
    }

protected:
    void OnCreated() override { CheckInstance(); }

private:
    void CheckInstance() {
        if (Instance() != static_cast<T*>(this)) Platform::Engine::Destroy(gameObject());
        else Platform::Engine::DontDestroyOnLoad(gameObject());
    }
    static inline Platform::Ref<T> instance;
};

class DontDestroyObject : public Platform::Behaviour {
public:
    void OnCreated() override { Platform::Engine::DontDestroyOnLoad(gameObject()); }
};
