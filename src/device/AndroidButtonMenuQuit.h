#pragma once
// The menu key's quit menu: its entries (scene data, padded to six) open as the native menu at the
// end of the frame of the press.
#include <vector>

#include "device/AndroidButton.h"
#include "device/AndroidMenu.h"
#include "framework/Singleton.h"

namespace Morva::Android {

class AndroidButtonMenuQuit : public AndroidButton {
public:
    static constexpr int MenuCount = 6;
    std::vector<AndroidMenu::Item> item;

    AndroidButtonMenuQuit() {
        keyCode = Platform::KeyCode::Menu;
        item.reserve(MenuCount);
    }
    // The editor's check: pads the list with empty entries to six; a longer list is left alone.
    void Pad();

    std::unique_ptr<Platform::Behaviour> CloneBehaviour() const override {
        return std::make_unique<AndroidButtonMenuQuit>(*this);
    }

protected:
    void Execute() override;
};

// Ends the application when asked by a message (a menu entry or the plugin); kept for the run.
class AndroidManager : public Morva::SingletonDontDestroy<AndroidManager> {
public:
    void Finish();
    const Platform::MethodTable* Methods() const override;
};

} // namespace Morva::Android
