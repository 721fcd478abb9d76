/*
 * Opens the quit menu from a routine and quits the application when "Finish" is called.
 */
#include "device/AndroidButtonMenuQuit.h"

#include "device/AndroidButtonDialogQuit.h"
#include "platform/Routine.h"

namespace Morva::Android {

void AndroidButtonMenuQuit::Pad() {
    while (item.size() < static_cast<size_t>(MenuCount)) item.emplace_back();
}

void AndroidButtonMenuQuit::Execute() {
    std::vector<std::optional<AndroidMenu::Item>> items(item.begin(), item.end());
    if (items.empty()) return;
    // The entries go in as a by-value parameter, which lives in the coroutine's own frame. A
    // capture would belong to the temporary lambda and be gone after the wait.
    StartRoutine([](std::vector<std::optional<AndroidMenu::Item>> entries) -> Platform::Routine {
        co_await Platform::WaitEndOfFrame{};
        AndroidMenu::Open(entries);
    }(std::move(items)));
}

void AndroidManager::Finish() { QuitApplication(); }

const Platform::MethodTable* AndroidManager::Methods() const {
    static const Platform::MethodTable t{{"Finish", Platform::Method(&AndroidManager::Finish)}};
    return &t;
}

} // namespace Morva::Android
