/*
 * Runs Initialize once, clearing the flag first so a throw cannot repeat it.
 */
#include "shell/MainManagerBase.h"

void MainManagerBase::OnFrame() {
    if (!init) return;
    init = false;
    Initialize();
}
