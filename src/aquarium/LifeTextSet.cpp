/*
 * Copies the life count and RestTime to the labels each frame and puts a negative stored count
 * back to 0.
 */
#include "aquarium/LifeTextSet.h"

#include "aquarium/LifeManager.h"

std::string LifeTextSet::MinutesSeconds(long long seconds) {
    if (seconds < 0) seconds = 0;
    auto two = [](long long v) { return (v < 10 ? "0" : "") + std::to_string(v); };
    // 75 gives 01:15.
    return two(seconds / 60) + ":" + two(seconds % 60);
}

void LifeTextSet::OnFrame() {
    const int life = LifeManager::Life.Get();
    if (Platform::Label* n = lifeNumText.Get()) n->text = std::to_string(life);
    if (Platform::Label* t = lifeText.Get()) {
        // At 5 or more lives FULL shows; below that a negative RestTime leaves the old text
        // standing.
        if (life > 4) t->text = "FULL";
        else if (LifeManager::RestTime >= 0) t->text = MinutesSeconds(LifeManager::RestTime);
    }
    if (Platform::GameObject* p = plusIcon.Get()) p->SetActive(life < LifeManager::LifeMax);
    if (life < 0) LifeManager::Life.Set(0);
}
