#pragma once
// Small builders the progression panels share: pictures, texts of the text table, tappable
// objects and dialogs in the pond's style.
#include <functional>
#include <string>

#include "platform/Widgets.h"

namespace PanelParts {

inline const Platform::Color kInk{0.25f, 0.18f, 0.1f, 1};
inline const Platform::Color kSoftInk{0.42f, 0.32f, 0.22f, 1};

struct Dialog {
    Platform::GameObject* root = nullptr;   // shown and hidden as a whole
    Platform::GameObject* frame = nullptr;  // the frame the content goes on
};

Platform::Sprite* Picture(Platform::GameObject* parent, const std::string& name, const std::string& sprite, int w,
                          int h, int depth, Platform::Vector3 pos = {});
// A label; with a key, it keeps the key's text in the current language.
Platform::Label* Text(Platform::GameObject* parent, const std::string& name, const std::string& key, int w, int h,
                      int depth, Platform::Vector3 pos, int size, Platform::Color color = kInk);
// Makes `o` take taps at `depth`.
Platform::Button* Tappable(Platform::GameObject* o, int depth, std::function<void()> onClick = {});
// A dimming filter that takes taps, a frame, a title and a close button that plays the close
// animation; hidden.
Dialog MakeDialog(Platform::GameObject* parent, const std::string& name, const std::string& titleKey, int w, int h,
                  int depth, const std::string& frameSprite = "dialog_frame");
// A labelled button in the achievement style.
Platform::GameObject* TextButton(Platform::GameObject* parent, const std::string& name, const std::string& key, int w,
                                 int h, int depth, Platform::Vector3 pos, std::function<void()> onClick,
                                 const std::string& sprite = "achieve_button");

// Sets the label's text broken into lines that fit its width: at spaces where there are any,
// else between characters (Japanese); the text's own line breaks stay.
void SetWrapped(Platform::Label* label, const std::string& text);

} // namespace PanelParts
