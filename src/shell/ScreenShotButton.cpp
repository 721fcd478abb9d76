/*
 * Saves the whole screen as a PNG, shows it in a preview and opens a share menu. OnFirstFrame
 * works out the folder and a starting link, and the first press runs Capture, which fills the
 * share button with text and picture path and then calls its OnClick. Later presses go straight to
 * that button. The click flag blocks presses while a capture runs, and snapFlg says a picture is
 * taken or under way. EndFailed clears both, so a failed press can be tried again.
 */
#include "shell/ScreenShotButton.h"

#include <cstdio>

#include "framework/Utility.h"
#include "online/Service.h"
#include "platform/Clock.h"
#include "platform/Config.h"
#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "platform/ModalDialog.h"
#include "platform/SceneCapture.h"
#include "platform/ShareSheet.h"
#include "platform/UserData.h"
#include "shell/SocialManager.h"
#include "ui/LocalizationCustom.h"

using namespace Platform;

// ---- the share button

void ScreenShotShareButton::OnClick() {
    // The button actions hold a bare this pointer, so this object must outlive the open dialog.
    ModalDialog::Show({.title = LocalizationCustom::TextOr("device_share_title", "Share"),
                       .buttons = {{LocalizationCustom::TextOr("device_share_folder", "Open folder"), [this] { OpenFolder(); }},
                                   {LocalizationCustom::TextOr("device_share_mail", "Mail"), [this] { Mail(); }},
                                   {LocalizationCustom::TextOr("device_share_cancel", "Cancel"), {}}},
                       .vertical = true});
}

void ScreenShotShareButton::OpenFolder() {
    // Capture stores the path only after the file is written, so an earlier call has no folder to
    // open.
    if (textureUrl.empty()) {
        Log::Warning("share: no picture to show");
        return;
    }
    ShareSheet::OpenFolder(FileSystem::Parent(textureUrl));
}

void ScreenShotShareButton::Mail() {
    std::string body = text;
    if (SocialManager::IsHttps(url)) body += "\n" + url;
    ShareSheet::Mail("Velloquin", body, textureUrl);
}

const MethodTable* ScreenShotShareButton::Methods() const {
    static const MethodTable t{{"OnClick", Method(&ScreenShotShareButton::OnClick)}};
    return &t;
}

// ---- the screenshot button

std::string ScreenShotButton::AbsoluteFolderPath() const {
    return Morva::Android::UserData::ExternalStorageDirectory() + folderPath;
}

std::string ScreenShotButton::AbsolutePath() const { return AbsoluteFolderPath() + "/" + fileName; }

std::string ScreenShotButton::ShareText() {
    const bool jp = Utility::Japanese();
    return std::string(jp ? line1Jp : line1En) + "\n\n" + (jp ? line2Jp : line2En) + "\n\nAndroid\n" + AndroidURL +
           "\n\n" + hashTag;
}

void ScreenShotButton::TakeServerLink(const std::string& link) {
    if (link.empty()) return;
    if (!SocialManager::IsHttps(link)) {
        Log::Warning("screenshot: the server's share link is not https and was not taken");
        return;
    }
    // The string is static, so one accepted reply changes the link for all buttons.
    AndroidURL = link;
}

void ScreenShotButton::OnFirstFrame() {
    const std::string pictures = Utility::SaveStorageDirectory();
    folderPath = pictures.empty() ? "" : pictures + "/" + folderName;
    // ShowPreview later overwrites the preview's height, so the starting value is kept here as the
    // limit for the longer side.
    if (MeshRenderer* preview = targetTexture.Get()) textureHeight = static_cast<float>(preview->height);
    // The setting only fills a gap: a link taken from the server by an earlier button is kept.
    if (AndroidURL.empty()) {
        const std::string link = Config::GetString("share.link");
        if (SocialManager::IsHttps(link)) AndroidURL = link;
    }
}

void ScreenShotButton::UrlCheck() {
    // The capture does not wait: a reply that comes later serves the next share.
    Morva::WebService::Service::LoadMain(
        Morva::WebService::Service::Result<Morva::WebService::Main>([](std::shared_ptr<Morva::WebService::Main> reply) {
            // A failed or empty reply leaves the present link alone.
            if (!reply || reply->data.empty() || !reply->data[0]) return;
            TakeServerLink(reply->data[0]->string01);
        }));
}

void ScreenShotButton::OnClick() {
    if (click) return;
    UrlCheck();
    click = true;
    if (snapFlg) {
        // One picture per button: later presses share it again.
        click = false;
        if (ScreenShotShareButton* share = screenShotShareButton.Get()) share->OnClick();
        return;
    }
    // Set first: the routine's first step runs at once, and a picture that fails clears it.
    snapFlg = true;
    StartRoutine(Capture());
}

void ScreenShotButton::EndFailed(bool previewWasShown) {
    // The offset goes back only if Capture took it off; otherwise the panel would end 10000 units
    // too high.
    if (panelMoved_) {
        if (GameObject* p = frontPanel.Get()) p->transform().localPosition.y += PanelOffsetY;
        panelMoved_ = false;
    }
    if (previewWasShown)
        if (MeshRenderer* preview = targetTexture.Get()) preview->gameObject()->SetActive(true);
    // With snapFlg left set, the next press would try to share a picture that does not exist.
    click = false;
    snapFlg = false;
}

// Reads the file through AbsolutePath, so Capture must set fileName first. If the read or the
// decoding fails, the preview stays hidden.
void ScreenShotButton::ShowPreview() {
    MeshRenderer* preview = targetTexture.Get();
    if (!preview) return;
    auto texture = std::make_shared<Texture>(8, 8);
    const auto bytes = FileSystem::ReadFile(AbsolutePath());
    if (!bytes || !texture->LoadImage(*bytes)) {
        Log::Warning("screenshot: the picture could not be read back for the preview");
        return;
    }
    // A new material: the texture shown before goes with the old one.
    auto material = std::make_shared<Material>();
    material->SetMainTexture(texture);
    preview->sharedMaterial = material;
    const int w = texture->Width(), h = texture->Height();
    preview->width = w;
    preview->height = h;
    // Guards the divisions below against a zero side.
    if (w > 0 && h > 0) {
        // The longer side gets textureHeight and the other keeps the proportion. With a limit of
        // 300, a 1920 x 1080 picture becomes 300 x 168 (168.75 cut down), and a 1080 x 1920 one
        // becomes 168 x 300.
        if (w > h) {
            preview->width = static_cast<int>(textureHeight);
            preview->height = static_cast<int>(textureHeight * static_cast<float>(h) / static_cast<float>(w));
        } else {
            preview->height = static_cast<int>(textureHeight);
            preview->width = static_cast<int>(textureHeight * static_cast<float>(w) / static_cast<float>(h));
        }
    }
    preview->gameObject()->SetActive(true);
}

Routine ScreenShotButton::Capture() {
    const DateTime t = WallClock::LocalNow();
    char name[32];
    // The padded fields give 19 characters, such as "2031-04-05-06-07-08", so names sort by time
    // and fit the buffer.
    std::snprintf(name, sizeof name, "%04d-%02d-%02d-%02d-%02d-%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
    MeshRenderer* shownPreview = targetTexture.Get();
    // Read before the preview is hidden, so a failure can bring it back only if it was showing.
    const bool previewWasShown = shownPreview && shownPreview->gameObject()->ActiveSelf();
    // Nothing has been moved or hidden yet, so only the flags really need resetting here.
    if (folderPath.empty()) {
        Log::Warning("screenshot: no picture folder");
        EndFailed(previewWasShown);
        co_return;
    }
    if (shownPreview) shownPreview->gameObject()->SetActive(false);
    if (GameObject* p = frontPanel.Get()) {
        // Moves the panel far out of the picture; panelMoved_ records that the move must be
        // undone.
        p->transform().localPosition.y -= PanelOffsetY;
        panelMoved_ = true;
    }
    // The whole screen; a name already taken gets "-2", "-3", ...: no picture is ever replaced.
    const std::string written =
        SceneCapture::WriteNewPng(Engine::Current(), static_cast<int>(Engine::ScreenWidth()),
                                  static_cast<int>(Engine::ScreenHeight()), AbsoluteFolderPath(), name, extension);
    if (written.empty() || !FileSystem::Exists(written)) {
        Log::Warning("screenshot: no picture was saved");
        EndFailed(previewWasShown);
        co_return;
    }
    // Taken from the written path because the name may have gained a suffix. The 1 skips the
    // separator: "/p/a.png" with parent "/p" gives "a.png".
    fileName = written.substr(FileSystem::Parent(written).size() + 1);
    path = written;
    Log::Message("path:" + path);
    // The panel stays away for three frame ends before it returns.
    for (int i = 0; i < 3; ++i) co_await WaitEndOfFrame{};
    if (panelMoved_) {
        if (GameObject* p = frontPanel.Get()) p->transform().localPosition.y += PanelOffsetY;
        panelMoved_ = false;
    }
    // The desktop has no media scanner: the file in the pictures folder is all it needs.
    Log::Message("search path : " + AbsolutePath());
    ShowPreview();
    ScreenShotShareButton* share = screenShotShareButton.Get();
    if (share) {
        share->url = "";
        share->textureUrl = AbsolutePath();
        share->text = ShareText();
    }
    if (Label* label = screenShotShareButtonLabel.Get()) label->text = Utility::Japanese() ? "シェアする！" : "SHARE";
    // Cleared before the menu opens, while snapFlg stays set so that the next press shares this
    // same picture.
    click = false;
    if (share) share->OnClick();
}

void ScreenShotButton::TextureZoom() {
    // Further toggles are ignored until ZoomEnd or ZoomBackEnd clears zoomAnim; only ZoomBackEnd
    // also hides the filter.
    if (zoomAnim) return;
    zoomAnim = true;
    if (GameObject* f = zoomFilter.Get()) f->SetActive(true);
    zoom = !zoom;
}

void ScreenShotButton::ZoomBackEnd() {
    zoomAnim = false;
    if (GameObject* f = zoomFilter.Get()) f->SetActive(false);
}

const MethodTable* ScreenShotButton::Methods() const {
    static const MethodTable t{{"OnClick", Method(&ScreenShotButton::OnClick)},
                               {"TextureZoom", Method(&ScreenShotButton::TextureZoom)},
                               {"ZoomEnd", Method(&ScreenShotButton::ZoomEnd)},
                               {"ZoomBackEnd", Method(&ScreenShotButton::ZoomBackEnd)},
                               {"UrlCheck", Method(&ScreenShotButton::UrlCheck)}};
    return &t;
}
