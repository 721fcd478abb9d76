/*
 * Makes the first created object persistent and destroys the object of each later one.
 */
#include "data/DBManagerBasicMst.h"

#include "platform/Engine.h"

void DBManagerBasicMst::OnCreated() {
    if (objCreated) {
        Platform::Engine::Destroy(gameObject());
        return;
    }
    Platform::Engine::DontDestroyOnLoad(gameObject());
    objCreated = true;
}
