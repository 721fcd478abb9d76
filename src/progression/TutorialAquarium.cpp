/*
 * Moves a shared step counter by at most one per frame and shows the panel whose index equals it.
 * A request waits in NextFlg until OnFrame consumes it, so several requests within one frame make
 * a single step.
 */
#include "progression/TutorialAquarium.h"

#include "aquarium/AquariumRows.h"
#include "data/UserSave.h"

using namespace Platform;

const MethodTable* TutorialAquarium::Methods() const {
    static const MethodTable t{{"NextButton", Method(&TutorialAquarium::NextButton)}};
    return &t;
}

void TutorialAquarium::OnFrame() {
    if (NextFlg) {
        TutorialCount += 1;
        NextFlg = false;
        // Each reward is paid when its step is reached, and stored at once with the player row.
        if (TutorialCount == 9 || TutorialCount == 13) {
            if (Tbl_New_User_2* c = AquariumRows::Currency()) {
                if (TutorialCount == 9) c->status_asset2 = AquariumRows::SaturatingAdd(c->status_asset2, GiftAsset2Num);
                if (TutorialCount == 13) c->status_asset1 = AquariumRows::SaturatingAdd(c->status_asset1, GiftAsset1Num);
                AquariumRows::Commit(nullptr);
            }
        }
    }
    // Tested before the loop, so the frame that passes the last panel also hides it.
    if (TutorialCount >= static_cast<int>(tutorialObjectList.size())) TutorialAruariumFlg = false;
    for (size_t i = 0; i < tutorialObjectList.size(); ++i)
        if (GameObject* o = tutorialObjectList[i].Get())
            o->SetActive(TutorialAruariumFlg && static_cast<int>(i) == TutorialCount);
}
