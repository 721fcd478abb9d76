/*
 * Shows one stall row as a card and passes taps on to SellManager. The card stores the row's _id
 * and looks the row up in each Update, so a sale that ends or is paid out shows without a rebuild.
 * SellManager clones the template, calls Bind, sets sellManager and then calls Initialize; a tap
 * on a sold card asks it for the result dialog, and the sell button asks for the shortening
 * dialog.
 */
#include "aquarium/SellFish.h"

#include "aquarium/AquariumRows.h"
#include "aquarium/SellManager.h"
#include "data/UserTables.h"
#include "platform/Clock.h"
#include "progression/TutorialAquarium.h"
#include "shell/AudioManager.h"

using namespace Platform;

const MethodTable* SellFish::Methods() const {
    static const MethodTable t{{"OnClick", Method(&SellFish::OnClick)},
                               {"SellDialogNormalButton", Method(&SellFish::SellDialogNormalButton)}};
    return &t;
}

Tbl_Aquarium_Sell* SellFish::Row() const { return AquariumRows::Sell(rowId); }

void SellFish::Initialize(int iNumber, int status_, const std::string& spriteName, const std::string& nameString,
                          int kindType_, const Tbl_Aquarium_Sell& row) {
    number = iNumber;
    status = status_;
    kindType = kindType_;
    rowId = row._id;
    if (Sprite* s = uiSprite.Get()) s->spriteName = spriteName;
    if (Label* l = nameUILabel.Get()) l->text = nameString;
    Update();
}

void SellFish::PlaySold() {
    if (Animator* a = soldAnimator.Get()) {
        a->SetEnabled(true);
        a->Play("Sold");
    }
}

void SellFish::Update() {
    Tbl_Aquarium_Sell* row = Row();
    // The row is read live: a tick that sells it while the panel is open shows at once.
    const int live = row ? row->status : -1;
    // A row that can no longer be found counts as empty. Status 0 is still on sale and shows the
    // sell button, 1 is sold and shows the sold icon, and -1 shows neither.
    const bool empty = live == -1;
    if (GameObject* o = soldOutIcon.Get()) o->SetActive(live == 1);
    if (GameObject* o = sellButton.Get()) o->SetActive(live == 0);
    int rank = row ? AquariumRows::ClampRank(row->rank) : 4;
    if (Sprite* s = fishBowlUISprite.Get()) s->spriteName = rank == 1 && !empty ? "fishbowl_2" : "fishbowl_1";
    for (size_t k = 0; k < rankObjectList.size(); ++k)
        if (GameObject* o = rankObjectList[k].Get()) o->SetActive(!empty && rank == static_cast<int>(k) + 1);
    if (Sprite* s = uiSprite.Get()) {
        s->gameObject()->SetActive(!empty);
        motionTimer -= Time::DeltaTime();
        // Pictures 4 and 3 take turns every 0.7 seconds, starting with 4 while motionType is 0.
        if (motionTimer < 0 && !empty) {
            // A kind without master data keeps the picture it was given, such as fish_unknown.
            if (AquariumRows::FishMaster(kindType)) {
                s->spriteName = AquariumRows::FishPicture(kindType, motionType == 0 ? 4 : 3);
            }
            motionType = motionType == 0 ? 1 : 0;
            motionTimer = 0.7f;
        }
    }
    if (Label* l = nameUILabel.Get()) l->transform().localPosition = {empty ? 0.0f : 15.0f, 0, 0};
}

void SellFish::OnClick() {
    Tbl_Aquarium_Sell* row = Row();
    if (!row || row->status != 1) return;
    if (SellManager* m = sellManager.Get()) m->SellDialogResult(this);
    TutorialAquarium::TutorialNext();
    AudioManager::Play(Audio::SeAllButton);
    if (GameObject* o = newIcon.Get()) o->SetActive(false);
}

// No status test is needed to open the dialog: Update shows this button only for a row on sale,
// and the dialog's buttons test the status again before charging.
void SellFish::SellDialogNormalButton() {
    if (SellManager* m = sellManager.Get()) m->SellDialogNormal(this);
}

void SellFish::Bind() {
    GameObject* o = gameObject();
    sellButton = o->FindChild("Finish Button");
    if (GameObject* b = sellButton.Get())
        if (Button* btn = b->GetComponent<Button>()) btn->target = o;
    fishBowlUISprite = ChildWidget<Sprite>(o, "Bowl");
    // CloneBehaviour copies the template's list, so it is cleared first; otherwise old entries
    // would come before the new ones. Entry k must hold the mark of rank k + 1, as Update relies
    // on that order.
    rankObjectList.clear();
    for (int k = 1; k <= 4; ++k) rankObjectList.emplace_back(o->FindChild("Rank " + std::to_string(k)));
    uiSprite = ChildWidget<Sprite>(o, "Picture");
    nameUILabel = ChildWidget<Label>(o, "Name");
    soldOutIcon = o->FindChild("Sold");
    // The same child is both the icon that Update switches and the holder of the animator, so
    // hiding the icon also hides the animation.
    soldAnimator = ChildWidget<Animator>(o, "Sold");
    newIcon = o->FindChild("New");
}
