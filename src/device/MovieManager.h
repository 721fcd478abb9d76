#pragma once
// A video that pays nothing: a scene may bind MovieShow to a button.
#include "device/UnityAdsManager.h"

class MovieManager : public Platform::Behaviour {
public:
    static void MovieShow() {
        Morva::UnityAdsManager::Show([](Platform::ShowResult) {});
    }
    const Platform::MethodTable* Methods() const override {
        static const Platform::MethodTable t{{"MovieShow", [](Platform::Behaviour&, const Platform::Value&) { MovieShow(); }}};
        return &t;
    }
    std::unique_ptr<Platform::Behaviour> CloneBehaviour() const override { return std::make_unique<MovieManager>(*this); }
};
