/*
 * Forwards to the plugin and sets the shared flag only after the call returns; when the bridge is
 * skipped or its object is absent, the flag keeps its value.
 */
#include "device/ProgressDialog.h"

namespace Morva::Android {

void ProgressDialog::Show(R::drawable icon, const std::string& title, const std::string& message) {
    if (Skip() || !ExistAndroidJavaObject()) return;
    Call("show", {static_cast<int>(icon), title, message});
    isShow = true;
}

void ProgressDialog::Show(const Paramater* p) {
    if (p) Show(p->Icon(), p->Title(), p->Message());
}

void ProgressDialog::Close() {
    if (Skip() || !ExistAndroidJavaObject()) return;
    Call("close");
    isShow = false;
}

} // namespace Morva::Android
