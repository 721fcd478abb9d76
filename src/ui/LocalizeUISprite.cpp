#include "ui/LocalizeUISprite.h"

#include "ui/LocalizeData.h"

void LocalizeUISprite::Apply() {
    if (!targetUISprite && !targetUI2DSprite) {
        // The atlas sprite is a plain Sprite; a UI2DSprite on the object is the other target.
        for (auto* s : gameObject()->GetComponents<Platform::Sprite>()) {
            if (dynamic_cast<UI2DSprite*>(s)) continue;
            targetUISprite = s;
            break;
        }
        targetUI2DSprite = gameObject()->GetComponent<UI2DSprite>();
    }
    const auto& sprite = LocalizeData::LanguageType == 1 ? jpSprite : usSprite;
    if (!sprite) return;
    if (auto* s = targetUISprite.Get()) s->spriteName = sprite->name;
    if (auto* s = targetUI2DSprite.Get()) s->SetSprite2D(*sprite);
}
