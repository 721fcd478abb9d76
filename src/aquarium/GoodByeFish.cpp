/*
 * Fills one thumbnail with a fish or blanks it, then on each frame hides a picture that has no
 * sprite name and turns on at most one rank object.
 */
#include "aquarium/GoodByeFish.h"

#include "aquarium/AquariumFish.h"
#include "aquarium/AquariumRows.h"

using namespace Platform;

void GoodByeFish::Initialize(bool set_, AquariumFish* af) {
    set = set_;
    if (af) {
        aquariumFish = af;
        if (Sprite* s = fishUILabel.Get()) s->spriteName = af->uiSprite ? af->uiSprite->spriteName : "";
    }
    if (!set) {
        aquariumFish.Reset();
        if (Sprite* s = fishUILabel.Get()) s->spriteName = "";
    }
    gameObject()->SetActive(set);
}

void GoodByeFish::OnFrame() {
    if (Sprite* s = fishUILabel.Get()) s->gameObject()->SetActive(!s->spriteName.empty());
    AquariumFish* f = aquariumFish.Get();
    int rank = 0;
    if (f) rank = AquariumRows::ClampRank(f->rank);
    // The match is with the index plus one, so rank 3 turns on index 2; rank 0, meaning no fish,
    // matches none.
    for (size_t k = 0; k < rankObjectList.size(); ++k)
        if (GameObject* o = rankObjectList[k].Get()) o->SetActive(set && f && rank == static_cast<int>(k) + 1);
}
