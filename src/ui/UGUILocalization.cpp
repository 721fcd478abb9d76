/*
 * Picks the jp or us text whenever the object is enabled; without a label nothing is written.
 */
#include "ui/UGUILocalization.h"

#include "framework/Utility.h"

void UGUILocalization::OnEnabled() {
    text = gameObject()->GetComponent<Platform::Label>();
    if (Platform::Label* t = text.Get()) t->text = Utility::Japanese() ? jp : us;
}
