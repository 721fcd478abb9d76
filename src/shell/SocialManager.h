#pragma once
// Screenshots of the pond or the tank: the camera button draws the scene through a capture camera
// into an 800 x 600 picture, saves it as "<pictures>/ScreenShot/Velloquin/yyyy-MM-dd-HH-mm-ss.png"
// (never over an existing picture), shows it in the share dialog and reports the share once.
// The share sheet offers our picture folder and a new mail with the text, the link and the picture.
#include <string>
#include <vector>

#include "platform/Material.h"
#include "platform/Object.h"

class SocialManager : public Platform::Behaviour {
public:
    enum class SocialType { Twitter = 1, Line = 2, FaceBook = 3, Instagram = 4, Mail = 5 };
    enum class Scene { Game = 1, Aquarium = 2 };

    static constexpr const char* folderName = "Velloquin";
    static constexpr const char* extension = ".png";
    static constexpr float PanelOffsetY = 10000.0f;
    static constexpr const char* hashTag = "#davorevo #velloquin";

    Platform::Ref<Platform::GameObject> captureCamera;
    Platform::Ref<Platform::MeshRenderer> targetTexture;  // the preview
    Platform::Ref<Platform::GameObject> socialDialg;
    Platform::Ref<Platform::GameObject> resultUILabel;
    std::vector<Platform::Ref<Platform::GameObject>> offObjectList;
    Platform::Ref<Platform::GameObject> frontPanel;
    SocialType socialType = SocialType::Mail;
    Scene scene = Scene::Game;
    int shotSizeX = 800;
    int shotSizeY = 600;

    std::string path;
    std::string fileName;
    bool click = false;
    bool snapFlg = false;
    bool sendFlg = false;

    // "<pictures>/ScreenShot/Velloquin/".
    static std::string Folder();
    // The share text of the language, with the link when one is set (https only).
    static std::string ShareText();
    // A link fit to share: https, with something after the scheme and no spaces or control bytes.
    static bool IsHttps(const std::string& url);

    void OnClick();
    void ScreenShot();
    void OnSocialClick();
    void SendData(int type);
    void CancelButton() { SendData(0); }
    void Incentive() {}
    // The share sheet's entries.
    void OpenFolder();
    void Mail();

    const Platform::MethodTable* Methods() const override;
    std::unique_ptr<Platform::Behaviour> CloneBehaviour() const override { return std::make_unique<SocialManager>(*this); }

private:
    Platform::Routine Capture();
    // Puts back what a capture changed: the hidden objects, the camera, the flags.
    void EndCapture();
    bool panelMoved_ = false;
};
