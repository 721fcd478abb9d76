/*
 * Shows an interstitial on a click, unless the tutorial flag is set, and requests the next one
 * afterwards.
 */
#include "pond/BtInterstitial.h"

#include "pond/DavoRevoManager.h"
#include "progression/TutorialAquarium.h"
#include "shell/MainManager.h"

void BtInterstitial::OnClick() {
    if (TutorialAquarium::TutorialAruariumFlg) return;
    // The callback may run after this object is gone, so it holds a reference and checks it.
    Platform::Ref<BtInterstitial> self(this);
    MainManager::ShowInterstitial([self](bool result) {
        if (BtInterstitial* b = self.Get()) b->ReLoad(result);
    });
}

void BtInterstitial::ReLoad(bool result) {
    MainManager::LoadInterstitial();
    // Only a false result goes on to the manager's judging.
    if (!result)
        if (DavoRevoManager* d = davoRevoManager.Get()) d->ResultVideoJudge();
}

const Platform::MethodTable* BtInterstitial::Methods() const {
    static const Platform::MethodTable t{{"OnClick", Platform::Method(&BtInterstitial::OnClick)}};
    return &t;
}
