/*
 * Builds in code the objects a scene needs for dialogs, quitting, analytics, notifications,
 * screenshot sharing and the update prompt. AddDeviceServices is the entry point and chooses by
 * scene: the title gets only the bridges, watchers and analytics, the pond and the tank also get
 * notifications and sharing, and the pond alone gets the update prompt. Each dialog is assembled
 * complete, hidden, and then handed to the behaviour that opens it. Button callbacks hold Refs and
 * test them on every press, because the behaviour may be destroyed before the button.
 */
#include "shell/DeviceServices.h"

#include "device/DeviceObjects.h"
#include "device/Notification.h"
#include "platform/Camera.h"
#include "platform/Material.h"
#include "platform/Widgets.h"
#include "shell/NotificationController.h"
#include "shell/SocialManager.h"
#include "shell/MarketInduction.h"
#include "device/ReviewDialog.h"
#include "device/PluginAnalytics.h"
#include "ui/LocalizationCustom.h"

using namespace Platform;

namespace {

// Above the scenes' own panels, below the modal dialog.
constexpr int kSocialDepth = 2000;

// Layers count up from kSocialDepth: shade +0, frame +1, texts and preview +2, this button +3, its
// label +4. The collider takes the sprite's depth, 2003, so the button lies above the shade's
// collider at 2000. The object is returned for callers that must reach the button later, as the
// update prompt does.
GameObject* TextButton(GameObject* parent, const std::string& name, const std::string& text, Vector3 pos,
                       std::function<void()> onClick) {
    auto* s = AddWidget<Sprite>(parent, name, 160, 52, kSocialDepth + 3, pos);
    s->spriteName = "device_dialog_button";
    auto* l = AddWidget<Label>(s->gameObject(), "Label", 150, 52, kSocialDepth + 4);
    l->text = text;
    l->fontSize = 21;
    s->gameObject()->AddComponent<Collider>()->depth = kSocialDepth + 3;
    s->gameObject()->AddComponent<Button>()->onClick = std::move(onClick);
    return s->gameObject();
}

// The camera button, the capture camera and the share dialog.
void AddSocial(GameObject* ui, DeviceScene scene) {
    GameObject* o = GameObject::Create("SocialManager");
    auto* social = o->AddComponent<SocialManager>();
    // Whatever is not the pond counts as the aquarium here and in the positions and depths below,
    // so the title must not get this far; AddDeviceServices keeps it out.
    social->scene = scene == DeviceScene::Pond ? SocialManager::Scene::Game : SocialManager::Scene::Aquarium;

    // An 800 x 600 picture of the whole width: 4.5 world units across, 3.375 high.
    GameObject* cam = GameObject::Create("CaptureCamera");
    cam->transform().localPosition = {0, scene == DeviceScene::Pond ? -0.3f : 0.1f, 0};
    auto* camera = cam->AddComponent<Camera>();
    // The orthographic size is half the view height: 2 x 1.6875 = 3.375 units high, and at 800:600
    // that gives 3.375 x 4 / 3 = 4.5 across. Change the picture's shape and this value has to be
    // worked out again.
    camera->orthographicSize = 1.6875f;
    camera->depth = -10;  // the scene draws through it while it is on
    // Starts switched off, because the scene would be drawn through it from the first frame
    // otherwise.
    cam->SetActive(false);
    social->captureCamera = cam;

    // The camera button has a parent of its own, so switching frontPanel on or off takes the
    // button with it.
    GameObject* front = GameObject::Create("SocialFront", ui);
    // With the scene's own buttons, under its dialogs and panels.
    const int depth = scene == DeviceScene::Pond ? 102 : 202;
    auto* button = AddWidget<Sprite>(front, "CameraButton", 60, 60, depth,
                                     scene == DeviceScene::Pond ? Vector3{190, 175, 0} : Vector3{-190, 270, 0});
    button->spriteName = "device_camera";
    button->gameObject()->AddComponent<Collider>()->depth = depth;
    auto* press = button->gameObject()->AddComponent<Button>();
    // This click is bound by name instead of by a function. The string has to match a name
    // SocialManager answers to, and the compiler will not notice a rename there.
    press->target = o;
    press->methodName = "OnClick";
    social->frontPanel = front;

    GameObject* dialog = GameObject::Create("SocialDialog", ui);
    auto* shade = AddWidget<ScreenTint>(dialog, "Shade", 0, 0, kSocialDepth);
    shade->color = {0, 0, 0, 0.5f};
    // The shade widget is created with size 0 x 0, so the collider needs its own size. It covers
    // the screen area behind the dialog and takes the taps that would otherwise land on the
    // scene's buttons below.
    shade->gameObject()->AddComponent<Collider>()->size = {450, 800};
    shade->gameObject()->GetComponent<Collider>()->depth = kSocialDepth;
    auto* frame = AddWidget<Sprite>(dialog, "Frame", 410, 450, kSocialDepth + 1);
    frame->spriteName = "device_dialog_frame";
    auto* title = AddWidget<Label>(dialog, "Title", 380, 40, kSocialDepth + 2, {0, 185, 0});
    title->text = LocalizationCustom::TextOr("device_share_heading", "Screenshot saved");
    title->fontSize = 26;
    title->color = {0.33f, 0.2f, 0.08f, 1};
    auto* preview = AddWidget<MeshRenderer>(dialog, "Preview", 360, 270, kSocialDepth + 2, {0, 25, 0});
    // A fresh material, shared with no other renderer, so a picture put on it appears only in this
    // preview.
    preview->sharedMaterial = std::make_shared<Material>();
    preview->sortingOrder = kSocialDepth + 2;  // a renderer sorts by its order, not its depth
    social->targetTexture = preview;
    auto* result = AddWidget<Label>(dialog, "Result", 380, 30, kSocialDepth + 2, {0, -130, 0});
    result->fontSize = 18;
    social->resultUILabel = result->gameObject();
    Ref<GameObject> dialogRef(dialog);
    Ref<SocialManager> socialRef(social);
    const std::string share = LocalizationCustom::TextOr("device_share_button", "Share");
    TextButton(dialog, "SocialShareButton", share, {-90, -180, 0}, [socialRef] {
        if (SocialManager* s = socialRef.Get()) s->OnSocialClick();
    });
    const std::string close = LocalizationCustom::TextOr("device_share_close", "Close");
    // The dialog is hidden before the cancel is passed on. The two Refs are tested separately, so
    // losing one object does not skip the step for the other.
    TextButton(dialog, "SocialCloseButton", close, {90, -180, 0}, [socialRef, dialogRef] {
        if (GameObject* d = dialogRef.Get()) d->SetActive(false);
        if (SocialManager* s = socialRef.Get()) s->CancelButton();
    });
    // Hidden only once everything is in place; SocialManager gets the finished dialog through
    // socialDialg.
    dialog->SetActive(false);
    social->socialDialg = dialog;

    // The HUD stays out of the picture.
    for (const char* name : {"fishPlusButton", "PictureBookOpen", "ConfigButton", "Top Bar", "Bottom Bar", "Brightness"})
        if (GameObject* h = ui->FindChild(name)) social->offObjectList.emplace_back(h);
}

// The update prompt of the pond (hidden until the server's settings ask for it) and the review
// dialog, which nothing in the game opens.
void AddUpdatePrompt(GameObject* ui) {
    // MarketInduction sits on the outer object, which stays active so that its check can run,
    // while only the child dialog is hidden.
    GameObject* o = GameObject::Create("MarketInduction", ui);
    auto* market = o->AddComponent<MarketInduction>();
    GameObject* dialog = GameObject::Create("UpdateDialog", o);
    auto* shade = AddWidget<ScreenTint>(dialog, "Shade", 0, 0, kSocialDepth);
    shade->color = {0, 0, 0, 0.5f};
    auto* block = shade->gameObject()->AddComponent<Collider>();
    block->size = {450, 800};
    block->depth = kSocialDepth;
    AddWidget<Sprite>(dialog, "Frame", 390, 280, kSocialDepth + 1)->spriteName = "device_dialog_frame";
    auto* title = AddWidget<Label>(dialog, "Title", 360, 40, kSocialDepth + 2, {0, 90, 0});
    title->text = LocalizationCustom::TextOr("update_title", "A new version is out");
    title->fontSize = 26;
    title->color = {0.33f, 0.2f, 0.08f, 1};
    auto* sub = AddWidget<Label>(dialog, "Message", 360, 60, kSocialDepth + 2, {0, 20, 0});
    sub->text = LocalizationCustom::TextOr("update_message", "Please update the game.");
    sub->fontSize = 19;
    sub->color = {0.25f, 0.2f, 0.15f, 1};
    Ref<MarketInduction> ref(market);
    TextButton(dialog, "UpdateYes", LocalizationCustom::TextOr("update_yes", "Update"), {-90, -80, 0}, [ref] {
        if (MarketInduction* m = ref.Get()) m->YesButton();
    });
    // Unlike the Yes button, this one is kept: MarketInduction hides it when the server forces the
    // update, leaving no way to postpone.
    market->closeButton = TextButton(dialog, "UpdateNo", LocalizationCustom::TextOr("update_no", "Later"), {90, -80, 0}, [ref] {
        if (MarketInduction* m = ref.Get()) m->NoButton();
    });
    dialog->SetActive(false);
    market->dialogObject = dialog;

    auto* review = GameObject::Create("ReviewDialog")->AddComponent<ReviewDialog>();
    // Both arrays list the choices in the same order (review, later, no), so an index means the
    // same answer in either language. Keep them in step.
    const std::string jpButtons[3] = {"レビューする", "あとで", "しない"};
    const std::string usButtons[3] = {"Review", "Later", "No, thanks"};
    review->Reset("レビューのお願い", "ヴェロキンを楽しんでいただけたら、\nレビューで応援してください！", "Please review",
                  "If you enjoy Velloquin,\nplease leave a review!", jpButtons, usButtons);
}

} // namespace

// The root must not be null, since each scene's branch searches it or attaches to it. A missing
// TapArea is tolerated and only leaves the title without its analytics button.
void AddDeviceServices(GameObject* uiRoot, DeviceScene scene) {
    Morva::Android::AddDialogBridges();
    Morva::Android::AddQuitWatchers();
    using namespace Morva::Android::Analytics;
    GameObject::Create("AnalyticsManager")->AddComponent<AnalyticsManager>();
    auto* view = GameObject::Create("AnalyticsPageView")->AddComponent<AnalyticsPageView>();
    // The title sets no page and keeps the component's default.
    if (scene == DeviceScene::Pond) view->page = "Game";
    if (scene == DeviceScene::Aquarium) view->page = "Aquarium";
    if (scene == DeviceScene::Title)
        if (GameObject* tap = uiRoot->FindChild("TapArea")) tap->AddComponent<AnalyticsButton>();
    if (scene != DeviceScene::Title) {
        // The bridge first: its cancel on pause and quit runs before the controller schedules.
        GameObject::Create("Notification")->AddComponent<Morva::Android::Notification>();
        GameObject::Create("NotificationController")->AddComponent<NotificationController>();
        AddSocial(uiRoot, scene);
        if (scene == DeviceScene::Pond) AddUpdatePrompt(uiRoot);
    }
}
