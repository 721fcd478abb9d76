#pragma once
// The back key's quit dialog: "App Exit?" in the device's language; "Yes" ends the game through
// the quit hooks (every object's quit call: the save, then the notices).
#include "device/AlertDialog.h"
#include "device/AndroidButton.h"

namespace Morva::Android {

class AndroidButtonDialogQuit : public AndroidButton {
public:
    AlertDialog::Paramater jp;
    AlertDialog::Paramater us;

    // The two dialogs as the scene stores them, answering to `self`.
    void SetDefaults();

    void Positive();
    void Negative() {}
    const Platform::MethodTable* Methods() const override;
    std::unique_ptr<Platform::Behaviour> CloneBehaviour() const override {
        return std::make_unique<AndroidButtonDialogQuit>(*this);
    }

protected:
    void Execute() override;
    void WatchKey() override;
};

// Ends the game as a quit would: every live object hears the quit, then the main loop stops.
void QuitApplication();

} // namespace Morva::Android
