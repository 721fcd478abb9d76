/*
 * Packs menu entries into four parallel strings and passes them, with their separator, to the
 * plugin's static "Show".
 */
#include "device/AndroidMenu.h"

namespace Morva::Android {

AndroidMenu::Joined AndroidMenu::Join(const std::vector<std::optional<Item>>& items) {
    Joined j;
    bool first = true;
    for (const auto& item : items) {
        if (!item) continue;
        // All four strings get a separator, even where an icon or target is empty, so entry k
        // keeps place k in each: two entries without icons give "_".
        if (!first) {
            j.texts += Split;
            j.icons += Split;
            j.targets += Split;
            j.methods += Split;
        }
        first = false;
        j.texts += item->text;
        if (item->icon != R::drawable::none) j.icons += std::to_string(static_cast<int>(item->icon));
        if (Platform::GameObject* t = item->target.Get()) j.targets += t->Name();
        j.methods += item->method;
    }
    return j;
}

void AndroidMenu::Open(const std::vector<std::optional<Item>>& items) {
    if (Skip()) return;
    const Joined j = Join(items);
    CallStatic("Show", {j.texts, j.icons, j.targets, j.methods, std::string(Split)});
}

} // namespace Morva::Android
