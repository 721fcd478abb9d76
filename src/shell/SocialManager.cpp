/*
 * Takes a picture of the scene through a capture camera, shows it in a dialog and reports the
 * share. OnClick checks the folder, ScreenShot hides the listed objects and starts Capture, and
 * each way out of Capture runs EndCapture to bring objects, camera and flags back. The saved path
 * outlives the capture, because the menu's mail entry attaches it. SendData reports at most once
 * per screenshot, since ScreenShot clears its flag.
 */
#include "shell/SocialManager.h"

#include <cstdio>

#include "data/UserSave.h"
#include "framework/Utility.h"
#include "online/Service.h"
#include "platform/Clock.h"
#include "platform/Config.h"
#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "platform/ModalDialog.h"
#include "platform/SceneCapture.h"
#include "platform/ShareSheet.h"
#include "pond/DavoRevoManager.h"
#include "ui/LocalizationCustom.h"
#include "ui/LocalizeData.h"

using namespace Platform;

bool SocialManager::IsHttps(const std::string& url) {
    if (url.rfind("https://", 0) != 0 || url.size() <= 8) return false;
    // The bytes are read as unsigned; as signed values, UTF-8 bytes above 0x7f could turn negative
    // and be refused as control characters.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;
    return true;
}

std::string SocialManager::Folder() {
    const std::string pictures = Utility::SaveStorageDirectory();
    if (pictures.empty()) return "";
    return FileSystem::Join(FileSystem::Join(pictures, "ScreenShot"), folderName);
}

std::string SocialManager::ShareText() {
    std::string text = LocalizeData::LanguageType == 1 ? "いろんな種類のダボレボをすくって遊ぼう！\n#davorevo #velloquin\n"
                                                       : "Let's play together!\n#davorevo #velloquin\n";
    const std::string link = Config::GetString("share.link");
    if (IsHttps(link)) text += link + "\n";
    return text;
}

void SocialManager::OnClick() {
    // The desktop's "permission": the picture folder can be made and written.
    const std::string folder = Folder();
    // Tested before anything is hidden, so a failure here needs no undoing.
    if (folder.empty() || !FileSystem::CreateDirectories(folder)) {
        Log::Warning("capture: the picture folder cannot be written; no screenshot");
        return;
    }
    ScreenShot();
}

void SocialManager::ScreenShot() {
    // The flag stays set until EndCapture, so a second press during a capture does nothing.
    if (click) return;
    click = true;
    // A new picture may be reported again.
    sendFlg = false;
    for (auto& o : offObjectList)
        if (GameObject* g = o.Get()) g->SetActive(false);
    StartRoutine(Capture());
}

void SocialManager::EndCapture() {
    // Capture normally puts the panel back itself and clears the flag; this covers the exits where
    // it has not, without adding the offset twice.
    if (panelMoved_) {
        if (GameObject* p = frontPanel.Get()) p->transform().localPosition.y += PanelOffsetY;
        panelMoved_ = false;
    }
    if (GameObject* cam = captureCamera.Get()) cam->SetActive(false);
    for (auto& o : offObjectList)
        if (GameObject* g = o.Get()) g->SetActive(true);
    click = false;
    snapFlg = false;
}

Routine SocialManager::Capture() {
    // The picture is taken a frame after ScreenShot switched the listed objects off.
    co_await NextFrame{};
    if (snapFlg) {
        EndCapture();
        co_return;
    }
    const DateTime t = WallClock::LocalNow();
    char name[32];
    std::snprintf(name, sizeof name, "%04d-%02d-%02d-%02d-%02d-%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
    const std::string folder = Folder();
    if (folder.empty()) {
        EndCapture();
        co_return;
    }
    if (MeshRenderer* preview = targetTexture.Get()) preview->gameObject()->SetActive(false);
    if (GameObject* p = frontPanel.Get()) {
        p->transform().localPosition.y -= PanelOffsetY;
        panelMoved_ = true;
    }
    // The capture camera is on only around the write.
    if (GameObject* cam = captureCamera.Get()) cam->SetActive(true);
    const std::string written =
        SceneCapture::WriteNewPng(Engine::Current(), shotSizeX, shotSizeY, folder, name, extension);
    if (GameObject* cam = captureCamera.Get()) cam->SetActive(false);
    if (written.empty()) {
        // Nothing to wait for: everything goes back as it was.
        Log::Warning("capture: no screenshot was saved");
        EndCapture();
        co_return;
    }
    path = written;
    fileName = written.substr(FileSystem::Parent(written).size() + 1);
    Log::Message("path:" + path);
    snapFlg = true;
    while (!FileSystem::Exists(path)) co_await NextFrame{};
    // As the flag is still set, the panel stays out of view for three more frame ends.
    for (int i = 0; i < 3; ++i) co_await WaitEndOfFrame{};
    if (panelMoved_) {
        if (GameObject* p = frontPanel.Get()) p->transform().localPosition.y += PanelOffsetY;
        panelMoved_ = false;
    }
    // The desktop has no media scanner: the file in the pictures folder is all it needs.
    Log::Message("search path : " + path);
    if (MeshRenderer* preview = targetTexture.Get()) {
        auto texture = std::make_shared<Texture>(8, 8);
        // If the file cannot be read or decoded the preview stays hidden, but the dialog below
        // still opens.
        if (auto bytes = FileSystem::ReadFile(path); bytes && texture->LoadImage(*bytes)) {
            // An existing material is kept and only its texture changes, so whatever else uses
            // that material shows the new picture too.
            if (!preview->sharedMaterial) preview->sharedMaterial = std::make_shared<Material>();
            preview->sharedMaterial->SetMainTexture(texture);
            preview->gameObject()->SetActive(true);
        }
    }
    if (GameObject* r = resultUILabel.Get()) r->SetActive(false);
    if (GameObject* d = socialDialg.Get()) d->SetActive(true);
    // Runs last, so the hidden objects return and a new press is accepted only once the dialog is
    // up.
    EndCapture();
}

void SocialManager::OnSocialClick() {
    // The actions hold a bare this pointer, so this object must outlive the open dialog.
    ModalDialog::Show({.title = LocalizationCustom::TextOr("device_share_title", "Share"),
                       .buttons = {{LocalizationCustom::TextOr("device_share_folder", "Open folder"), [this] { OpenFolder(); }},
                                   {LocalizationCustom::TextOr("device_share_mail", "Mail"), [this] { Mail(); }},
                                   {LocalizationCustom::TextOr("device_share_cancel", "Cancel"), {}}},
                       .vertical = true});
}

void SocialManager::OpenFolder() {
    // Opening the folder uses up the one report for this picture; a mail sent afterwards is not
    // reported.
    ShareSheet::OpenFolder(Folder());
    SendData(0);
}

void SocialManager::Mail() {
    // Reported only when the share sheet returns true, so a mail that could not be started leaves
    // the report free for another entry.
    if (ShareSheet::Mail("Velloquin", ShareText(), path)) SendData(static_cast<int>(SocialType::Mail));
}

void SocialManager::SendData(int type) {
    if (sendFlg) return;
    // Set before the debug check, so in debug mode the share counts as reported though nothing is
    // sent.
    sendFlg = true;
    if (DavoRevoManager::DebugMode) return;
    Morva::WebService::CommonHistory h;
    h.type = 18;
    h.string01 = Utility::GenerateId.Get();
    h.string02 = UserSave::DogName;
    // int01 carries the caller's type, while int03 carries the type set on this component; the two
    // can differ.
    h.int01 = type;
    h.int02 = 1;
    h.int03 = static_cast<int>(socialType);
    h.int04 = 1;
    h.int05 = static_cast<int>(scene);
    h.int30 = Utility::VersionCode();
    Morva::WebService::Service::InsertCommonHistory(h);
}

const MethodTable* SocialManager::Methods() const {
    static const MethodTable t{{"OnClick", Method(&SocialManager::OnClick)},
                               {"OnSocialClick", Method(&SocialManager::OnSocialClick)},
                               {"CancelButton", Method(&SocialManager::CancelButton)},
                               {"Incentive", Method(&SocialManager::Incentive)},
                               {"SendData", Method(&SocialManager::SendData)}};
    return &t;
}
