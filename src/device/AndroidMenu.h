#pragma once
// The native menu over "com.talvern.utility.MenuActivity": choosing entry k calls method k on the
// screen object named k.
#include <optional>
#include <string>
#include <vector>

#include "device/AndroidBase.h"
#include "device/Drawable.h"
#include "platform/Object.h"

namespace Morva::Android {

class AndroidMenu : public AndroidBase<AndroidMenu> {
public:
    std::string ClassName() const override { return "com.talvern.utility.MenuActivity"; }
    std::unique_ptr<Platform::Behaviour> CloneBehaviour() const override { return std::make_unique<AndroidMenu>(*this); }

    struct Item {
        std::string text;
        R::drawable icon = R::drawable::none;
        Platform::Ref<Platform::GameObject> target;
        std::string method;
    };
    struct Joined {
        std::string texts, icons, targets, methods;
    };

    // Absent entries are skipped.
    static void Open(const std::vector<std::optional<Item>>& items);
    static Joined Join(const std::vector<std::optional<Item>>& items);
};

} // namespace Morva::Android
