#pragma once
// The base of the one persistent manager: the first copy survives scene loads, later copies
// destroy themselves; its first frame runs Initialize once.
#include "framework/Singleton.h"

class MainManagerBase : public Morva::SingletonDontDestroy<MainManagerBase> {
public:
    // Set from construction until the first frame.
    bool init = true;

    virtual void Initialize() = 0;
    // The per-frame step: the first one clears `init` and runs Initialize.
    void OnFrame() override;
};
