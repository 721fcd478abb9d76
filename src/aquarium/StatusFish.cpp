/*
 * Runs one card of the status screen, which reads its fish again each frame and so follows changes
 * made elsewhere. StatusManager clones a template card, calls Bind, sets statuslManager and then
 * calls Initialize, in that order, because Initialize draws at once. A tap opens the status
 * dialog, or, in the release mode, the icon's button marks the fish through goodByeFlg.
 */
#include "aquarium/StatusFish.h"

#include "aquarium/AquariumFish.h"
#include "aquarium/AquariumRows.h"
#include "aquarium/StatusManager.h"
#include "progression/TutorialAquarium.h"
#include "shell/AudioManager.h"

using namespace Platform;

const MethodTable* StatusFish::Methods() const {
    static const MethodTable t{{"OnClick", Method(&StatusFish::OnClick)},
                               {"GoodByeFishSetButton", Method(&StatusFish::GoodByeFishSetButton)}};
    return &t;
}

bool StatusFish::Empty() const {
    AquariumFish* f = aquariumFish.Get();
    return !f || f->fishGrowth == -1;
}

void StatusFish::Initialize(int iNumber, int status_, const std::string& spriteName, const std::string& nameString,
                            int kindType_, AquariumFish* fish) {
    number = iNumber;
    status = status_;
    kindType = kindType_;
    aquariumFish = fish;
    if (Sprite* s = uiSprite.Get()) s->spriteName = spriteName;
    if (Label* l = nameUILabel.Get()) l->text = nameString;
    OnFrame();
}

void StatusFish::OnFrame() {
    AquariumFish* f = aquariumFish.Get();
    const bool empty = Empty();
    if (GameObject* o = sellIcon.Get()) o->SetActive(f && f->fishGrowth == 1);
    // Rank 0 matches no mark, so a card without a fish lights none.
    int rank = 0;
    if (f) rank = AquariumRows::ClampRank(f->rank);
    for (size_t k = 0; k < rankObjectList.size(); ++k)
        if (GameObject* o = rankObjectList[k].Get()) o->SetActive(!empty && rank == static_cast<int>(k) + 1);
    if (Label* l = nameUILabel.Get()) l->transform().localPosition.x = empty ? 0.0f : 20.0f;
    if (Sprite* s = uiSprite.Get()) s->gameObject()->SetActive(!s->spriteName.empty());
    StatusManager* m = statuslManager.Get();
    const bool mode = m && m->goodByeShowFlg;
    const bool selected = f && f->goodByeFlg;
    if (GameObject* o = goodByeIcon.Get()) o->SetActive(mode && !empty);
    if (GameObject* o = goodByeCheck.Get()) o->SetActive(selected);
    // More than 5 means six are marked: the filter then covers the unmarked cards, while marked
    // ones stay open to be unmarked.
    const bool full = m && m->SelectedCount() > 5;
    if (GameObject* o = goodByeMaxFilter.Get()) o->SetActive(full && !selected);
}

void StatusFish::OnClick() {
    StatusManager* m = statuslManager.Get();
    // In the release mode a tap must not open the dialog.
    if (!m || m->goodByeShowFlg || Empty()) return;
    m->StasuShow(this);
    AudioManager::Play(Audio::SeAllButton);
    TutorialAquarium::TutorialNext();
}

void StatusFish::GoodByeFishSetButton() {
    AquariumFish* f = aquariumFish.Get();
    StatusManager* m = statuslManager.Get();
    if (!f || !m || f->fishGrowth == -1) return;
    // Unmarking is tried before the limit, so it still works at six. With five marked a sixth is
    // accepted; a seventh brings up the limit message.
    if (f->goodByeFlg) {
        f->goodByeFlg = false;
    } else if (m->SelectedCount() > 5) {
        m->GoodbyeMax();
    } else {
        f->goodByeFlg = true;
    }
}

// A clone starts with copies of the template's Refs, so each part is looked up again among the
// card's own children.
void StatusFish::Bind() {
    GameObject* o = gameObject();
    sellIcon = o->FindChild("Sell Icon");
    rankObjectList.clear();
    for (int k = 1; k <= 4; ++k) rankObjectList.emplace_back(o->FindChild("Rank " + std::to_string(k)));
    uiSprite = ChildWidget<Sprite>(o, "Picture");
    nameUILabel = ChildWidget<Label>(o, "Name");
    goodByeIcon = o->FindChild("GoodBye Icon");
    goodByeCheck = o->FindChild("GoodBye Check");
    goodByeMaxFilter = o->FindChild("GoodBye Filter");
    // The icon's button must report to this card, not to the one it was cloned from.
    if (GameObject* icon = goodByeIcon.Get())
        if (Button* b = icon->GetComponent<Button>()) b->target = o;
}
