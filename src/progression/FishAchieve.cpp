/*
 * Fills one row of the achievement list with its title, progress, gift and state marks. Bind looks
 * up the row's widgets among its children, and Initialize writes to those references, skipping
 * empty ones, so the references must be set first.
 */
#include "progression/FishAchieve.h"

#include "progression/PanelParts.h"

using namespace Platform;


void FishAchieve::Initialize(const std::string& titleString, int now, int max, const std::string& giftSpriteName,
                             int giftNum, bool isRelease, bool exFlg) {
    // The casts keep the fraction, so 7 of 10 gives 0.7 and not 0, and the check on max avoids a
    // division by zero.
    if (Sprite* s = trophyImage.Get())
        s->fillAmount = max > 0 ? static_cast<float>(now) / static_cast<float>(max) : 0.0f;
    if (Label* l = titleUILabel.Get()) {
        // Long titles in either language shrink to stay clear of the gift.
        if (titleFontSize == 0) titleFontSize = l->fontSize;
        l->text = titleString;
        // Starts again from the first size seen, so a refilled row does not keep the shrunken size
        // of an earlier long title.
        l->fontSize = titleFontSize;
        const auto tooWide = [l] { return l->PrintedSize().x > static_cast<float>(l->width); };
        // Broken over two lines first: at a space, or between characters in Japanese.
        if (tooWide() && titleString.find('\n') == std::string::npos) PanelParts::SetWrapped(l, titleString);
        else l->text = titleString;
        while (l->fontSize > 11 && l->PrintedSize().x > static_cast<float>(l->width)) --l->fontSize;
    }
    if (Label* l = numUILabel.Get()) l->text = std::to_string(now) + "/" + std::to_string(max);
    if (Sprite* s = giftUISprite.Get()) s->spriteName = giftSpriteName;
    if (Label* l = giftNumUILabel.Get()) l->text = "x" + std::to_string(giftNum);
    if (GameObject* o = releaseGameObject.Get()) o->SetActive(isRelease);
    if (exFlg)
        if (GameObject* o = exEffect.Get()) o->SetActive(true);
}

// The child names tie this to the row's layout, so renaming a child there breaks its lookup here.
void FishAchieve::Bind() {
    GameObject* o = gameObject();
    trophyImage = ChildWidget<Sprite>(o, "Trophy");
    titleUILabel = ChildWidget<Label>(o, "Title");
    numUILabel = ChildWidget<Label>(o, "Num");
    giftUISprite = ChildWidget<Sprite>(o, "Gift");
    giftNumUILabel = ChildWidget<Label>(o, "GiftNum");
    releaseGameObject = o->FindChild("Release");
    exEffect = o->FindChild("ExEffect");
}
