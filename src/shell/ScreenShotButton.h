#pragma once
// The older screenshot button: it pictures the whole screen into "<pictures>/Quillmoss/", shows
// the picture in its preview and opens the share sheet at once; later presses share the same
// picture again. Its texts, folder and hashtag are another product's. No scene places it.
#include <string>

#include "platform/Material.h"
#include "platform/Object.h"
#include "platform/Widgets.h"

// What a press shares: the text, a link and a picture file.
class ScreenShotShareButton : public Platform::Behaviour {
public:
    std::string text;
    std::string url;
    std::string textureUrl;

    // The share sheet: our picture folder, or a new mail with the text, the link and the picture.
    void OnClick();
    void OpenFolder();
    void Mail();

    const Platform::MethodTable* Methods() const override;
    std::unique_ptr<Platform::Behaviour> CloneBehaviour() const override {
        return std::make_unique<ScreenShotShareButton>(*this);
    }
};

class ScreenShotButton : public Platform::Behaviour {
public:
    static constexpr const char* folderName = "Quillmoss";
    static constexpr const char* ssName = "";
    static constexpr const char* extension = ".png";
    static constexpr float PanelOffsetY = 10000.0f;
    static constexpr const char* hashTag = "#quillmoss_game";
    static constexpr const char* line1Jp = "たくさんのミニゲームで対戦できる！";
    static constexpr const char* line1En = "OMG!!";
    static constexpr const char* line2Jp = "いっしょにあそぼう！！";
    static constexpr const char* line2En = "Let's play together!";

    // The shared link: the setting share.link, replaced by the server's main table (https only).
    static inline std::string AndroidURL;

    Platform::Ref<Platform::MeshRenderer> targetTexture;  // the preview
    Platform::Ref<Platform::GameObject> frontPanel;
    Platform::Ref<ScreenShotShareButton> screenShotShareButton;
    Platform::Ref<Platform::Label> screenShotShareButtonLabel;
    Platform::Ref<Platform::GameObject> zoomFilter;

    std::string path;
    std::string fileName;
    std::string folderPath;
    bool click = false;
    bool snapFlg = false;
    bool zoom = false;
    bool zoomAnim = false;
    float textureHeight = 0;

    // External storage (none on the desktop) + folderPath, and the picture in it.
    std::string AbsoluteFolderPath() const;
    std::string AbsolutePath() const;
    // The share text of the device's language with the link.
    static std::string ShareText();
    // Takes the server's link when it is https; anything else keeps the one we have.
    static void TakeServerLink(const std::string& link);

    void OnClick();
    void TextureZoom();
    void ZoomEnd() { zoomAnim = false; }
    void ZoomBackEnd();
    void UrlCheck();

    void OnFirstFrame() override;
    const Platform::MethodTable* Methods() const override;
    std::unique_ptr<Platform::Behaviour> CloneBehaviour() const override {
        return std::make_unique<ScreenShotButton>(*this);
    }

private:
    Platform::Routine Capture();
    // Puts back what a capture that wrote nothing changed.
    void EndFailed(bool previewWasShown);
    void ShowPreview();
    bool panelMoved_ = false;
};
