/*
 * Builds the title's decorations in one call, after which their own components animate them. Fish
 * and bubbles are widgets under the UI root, while the outlined logo is a separate world text that
 * takes over the plain logo's position.
 */
#include "ui/TitleEffects.h"

#include <memory>

#include "platform/TextMesh.h"
#include "platform/Tween.h"
#include "platform/Widgets.h"
#include "ui/AnimationBehaviours.h"
#include "ui/SpriteAnimations.h"

using namespace Platform;

void AddTitleEffects(GameObject* uiRoot) {
    // The goldfish (art in assets/art/title_fx): four tail frames, repeating.
    Sprite* fish = AddWidget<Sprite>(uiRoot, "TitleFish", 96, 60, 6, {120, -140, 0});
    // Gives the widget a picture before the animation writes its first frame.
    fish->spriteName = "title_fish1";
    auto* swim = fish->gameObject()->AddComponent<Morva::NGUISpriteAnimation>();
    auto pattern = std::make_shared<Morva::NGUISpriteAnimation::Pattern>();
    pattern->patternName = "swim";
    pattern->spriteName = "title_fish";
    pattern->animationCount = 4;
    // Four frames of 0.15 seconds make a tail cycle of 0.6 seconds.
    pattern->animationSpeed = 0.15f;
    pattern->roop = true;
    swim->patternList.push_back(pattern);
    swim->sprite = fish;
    // Must match patternName above, or no pattern is chosen on the first frame.
    swim->initAnimation = "swim";
    swim->play = true;
    auto* bob = fish->gameObject()->AddComponent<TweenPosition>();
    // Six units below and above the resting height of -140.
    bob->from = {120, -146, 0};
    bob->to = {120, -134, 0};
    bob->duration = 1.6f;
    bob->style = Tweener::Style::PingPong;
    bob->method = Tweener::Method::EaseInOut;

    // Bubbles from its mouth: flip-books out of step with each other.
    const Vector3 bubbles[] = {{66, -118, 0}, {78, -86, 0}, {62, -56, 0}};
    for (const Vector3& at : bubbles) {
        Sprite* b = AddWidget<Sprite>(uiRoot, "TitleBubble", 28, 28, 6, at);
        b->spriteName = "title_bubble1";
        auto* flip = b->gameObject()->AddComponent<ImageChange>();
        flip->motionList = {"title_bubble1", "title_bubble2", "title_bubble3"};
        flip->coolTime = 0.45f;
        flip->randomStart = true;
    }

    // The logo, outlined: eight copies behind it in the outline colour.
    Vector3 at{0, 2.17f, 0};
    if (GameObject* logo = uiRoot->FindChild("Logo")) {
        at = logo->transform().Position();
        // Disabled, not destroyed, so the Logo object itself remains.
        if (auto* l = logo->GetComponent<Label>()) l->SetEnabled(false);
    }
    GameObject* text = GameObject::Create("LogoOutlined");
    // The text is created without a parent, so the logo's world position serves as its local one.
    text->transform().localPosition = at;
    auto* mesh = text->AddComponent<TextMesh>();
    mesh->text = "ヴェロキン";
    mesh->fontSize = 54;
    mesh->characterSize = 0.1f;
    mesh->depth = 12;
    auto* outline = text->AddComponent<Morva::OutlineFont>();
    outline->textMesh = mesh;
    // A material of its own, so that the outline colour tints no other text.
    outline->material = std::make_shared<Material>();
    // Colour and size are just stored at this point. Initialize applies them and needs textMesh to
    // be set already. Size 0.035 puts the straight copies 0.035 units away from the text.
    outline->Color({0.08f, 0.24f, 0.42f, 1});
    outline->Size(0.035f);
    outline->Initialize();
}
