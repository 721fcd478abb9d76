/*
 * Builds the title screen's ads and returns raw pointers to the components it made. AddTitleAds
 * places three icon controllers over invisible squares, then a button whose own controller handles
 * the press. The button starts inactive; TitleMoreButton, on the button's holder, compares its
 * state with the controller's current row every frame and switches it when the two differ.
 */
#include "device/AdTitle.h"

#include "platform/Widgets.h"
#include "ui/LocalizationCustom.h"

namespace Morva::Android::Ad {

using Platform::GameObject;

namespace {

constexpr int kIconSize = 76;
constexpr float kIconRowY = 322;
constexpr float kIconStep = 105;
constexpr int kButtonDepth = 40;  // above the title's full-screen tap area

} // namespace

void TitleMoreButton::OnFrame() {
    GameObject* b = button.Get();
    AdController* c = controller.Get();
    // With either reference null the button keeps whatever state it has.
    if (!b || !c) return;
    // On: a row switched on that can draw one of the format's networks.
    const auto* row = c->Status();
    bool on = row && row->active != 0;
    if (on) {
        on = false;
        // Networks are numbered from 1 here, so the loop includes size(): three networks are asked
        // as State(1), State(2) and State(3). One positive state is enough, and an empty list
        // leaves the button off.
        for (int k = 1; k <= static_cast<int>(AdController::Networks(c->adType).size()); ++k)
            on = on || row->State(k) > 0;
    }
    // Leaving when nothing changed means the text is looked up once per switch-on, not every
    // frame.
    if (on == b->ActiveSelf()) return;
    if (on)
        if (Platform::Label* l = label.Get()) {
            auto text = LocalizationCustom::Get("title_more", LocalizationCustom::LocalizeType::Normal);
            l->text = text ? *text : "More apps";
        }
    b->SetActive(on);
}

TitleAds AddTitleAds(GameObject* uiRoot) {
    TitleAds ads;
    // Icons: an empty picture marks each one's square; the ad network draws inside it.
    const std::pair<const char*, Morva::AdSetting> icons[] = {
        {"IconLeft", Morva::AdSetting::IconLeft},
        {"IconCenter", Morva::AdSetting::IconCenter},
        {"IconRight", Morva::AdSetting::IconRight},
    };
    // i - 1 centres the row: x is -105, 0 and 105, which leaves 29 between squares 76 wide.
    for (int i = 0; i < 3; ++i) {
        auto* area = Platform::AddWidget<Platform::Sprite>(uiRoot, icons[i].first, kIconSize, kIconSize, 0,
                                                           {kIconStep * static_cast<float>(i - 1), kIconRowY, 0});
        // Alpha 0 hides the square, while its object still serves as the controller's target.
        area->color = {1, 1, 1, 0};
        auto* c = GameObject::Create(std::string(icons[i].first) + " Ad", uiRoot)->AddComponent<AdController>();
        c->adSetting = icons[i].second;
        c->adType = AdController::AdType::Icon;
        c->load = c->show = true;
        c->onClick = false;
        c->target = area->gameObject();
        ads.icons[i] = c;
    }

    // "More apps": a full-screen ad of the placement's network, loaded and shown on the press.
    GameObject* holder = GameObject::Create("TitleMore Holder", uiRoot);
    auto* button = Platform::AddWidget<Platform::Sprite>(holder, "TitleMore", 172, 50, kButtonDepth, {128, -365, 0});
    button->spriteName = "title_more";
    GameObject* b = button->gameObject();
    auto* col = b->AddComponent<Platform::Collider>();
    col->size = {172, 50};
    col->depth = kButtonDepth;
    auto* more = b->AddComponent<AdController>();
    more->adSetting = Morva::AdSetting::TitleMore;
    more->adType = AdController::AdType::Interstitial;
    more->load = more->show = true;
    more->onEnable = false;
    // The handler holds a Ref instead of the raw pointer, so a press does nothing once the
    // controller can no longer be reached.
    b->AddComponent<Platform::Button>()->onClick = [ref = Platform::Ref<AdController>(more)] {
        if (AdController* c = ref.Get()) c->OnClick();
    };
    auto* label = Platform::AddWidget<Platform::Label>(b, "Label", 120, 40, kButtonDepth + 1, {20, 0, 0});
    label->fontSize = 18;
    label->shrinkToFit = true;
    label->color = {0.22f, 0.16f, 0.36f, 1};
    b->SetActive(false);
    // The watcher sits on the holder, not on b, so switching b off leaves alone the object that
    // has to switch it on again.
    auto* watch = holder->AddComponent<TitleMoreButton>();
    watch->button = b;
    watch->controller = more;
    watch->label = label;
    ads.more = more;
    ads.moreButton = watch;
    return ads;
}

} // namespace Morva::Android::Ad
