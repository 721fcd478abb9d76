/*
 * Builds panel widgets in layers: Picture and Text create single widgets, and MakeDialog and
 * TextButton combine them with Tappable. Callers pass one base depth and the builders stack their
 * parts at fixed offsets above it. SetWrapped works on a finished label, measuring trial lines
 * with the label itself.
 */
#include "progression/PanelParts.h"

#include "pond/PondWidgets.h"
#include "ui/DialogOpenClose.h"

using namespace Platform;

namespace PanelParts {

Sprite* Picture(GameObject* parent, const std::string& name, const std::string& sprite, int w, int h, int depth,
                Vector3 pos) {
    Sprite* s = AddWidget<Sprite>(parent, name, w, h, depth, pos);
    s->spriteName = sprite;
    return s;
}

Label* Text(GameObject* parent, const std::string& name, const std::string& key, int w, int h, int depth, Vector3 pos,
            int size, Color color) {
    Label* l = AddWidget<Label>(parent, name, w, h, depth, pos);
    l->fontSize = size;
    l->color = color;
    if (!key.empty()) {
        l->gameObject()->AddComponent<PondText>()->key = key;
        // Fills the label at once; the component keeps the key for later.
        l->text = PondText::Lookup(key);
    }
    return l;
}

Button* Tappable(GameObject* o, int depth, std::function<void()> onClick) {
    auto* c = o->AddComponent<Collider>();
    c->depth = depth;
    auto* b = o->AddComponent<Button>();
    b->onClick = std::move(onClick);
    return b;
}

Dialog MakeDialog(GameObject* parent, const std::string& name, const std::string& titleKey, int w, int h, int depth,
                  const std::string& frameSprite) {
    GameObject* root = GameObject::Create(name, parent);
    Sprite* filter = Picture(root, "Back Filter", "dialog_filter", 450, 800, depth);
    filter->color = {1, 1, 1, 0.6f};
    filter->gameObject()->AddComponent<Collider>()->depth = depth;
    Sprite* frame = Picture(root, "Frame", frameSprite, w, h, depth + 1);
    // Positions count from the frame's centre: a 400 by 600 frame puts the close button at (170,
    // 270) and the title at y 252.
    const float halfW = static_cast<float>(w) / 2, halfH = static_cast<float>(h) / 2;
    Text(frame->gameObject(), "Title", titleKey, w - 100, 50, depth + 3, {0, halfH - 48, 0}, 28);
    root->AddComponent<DialogOpenClose>();
    GameObject* close =
        Picture(frame->gameObject(), "Close", "btn_close", 56, 56, depth + 4, {halfW - 30, halfH - 30, 0})->gameObject();
    // No callback is passed. The click is routed by method name to the root, which carries
    // DialogOpenClose.
    Button* b = Tappable(close, depth + 4);
    b->target = root;
    b->methodName = "Tap";
    root->SetActive(false);
    return {root, frame->gameObject()};
}

GameObject* TextButton(GameObject* parent, const std::string& name, const std::string& key, int w, int h, int depth,
                       Vector3 pos, std::function<void()> onClick, const std::string& sprite) {
    GameObject* o = Picture(parent, name, sprite, w, h, depth, pos)->gameObject();
    Text(o, "Text", key, w - 20, h - 14, depth + 1, {}, 22, Color::White());
    Tappable(o, depth, std::move(onClick));
    return o;
}

void SetWrapped(Label* label, const std::string& text) {
    if (!label) return;
    // Measuring overwrites the label's text, so the label holds a trial line until the final
    // assignment at the end.
    const auto fits = [label](const std::string& line) {
        label->text = line;
        return label->PrintedSize().x <= static_cast<float>(label->width);
    };
    std::string out, line;
    size_t lastSpace = std::string::npos;  // in `line`
    for (size_t i = 0; i < text.size();) {
        if (text[i] == '\n') {
            out += line + '\n';
            line.clear();
            lastSpace = std::string::npos;
            ++i;
            continue;
        }
        // One UTF-8 character.
        size_t n = 1;
        // The lead byte gives the length: 0xE3 means three bytes. The unsigned cast matters where
        // char is signed, as such bytes would compare as negative.
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0xF0) n = 4;
        else if (c >= 0xE0) n = 3;
        else if (c >= 0xC0) n = 2;
        const std::string ch = text.substr(i, n);
        i += n;
        // Closing marks never start a line.
        static const char* const closing[] = {"！", "？", "。", "、", "」", "）", "!", "?", ".", ",", ")"};
        bool mark = false;
        for (const char* c2 : closing) mark = mark || ch == c2;
        // A closing mark is accepted even when it overflows the width. An empty line takes its
        // first character regardless, so a very narrow label still makes progress.
        if (mark || fits(line + ch) || line.empty()) {
            if (ch == " ") lastSpace = line.size();
            line += ch;
            continue;
        }
        // A space that overflows becomes the line break itself and is dropped.
        if (ch == " ") {
            out += line + '\n';
            line.clear();
            lastSpace = std::string::npos;
        } else if (lastSpace != std::string::npos) {
            // Moves the unfinished word down: if "red fis" cannot take "h", "red" is output and
            // "fish" starts the next line. That remainder holds no space, so lastSpace is cleared.
            out += line.substr(0, lastSpace) + '\n';
            line = line.substr(lastSpace + 1) + ch;
            lastSpace = std::string::npos;
        } else {
            out += line + '\n';
            line = ch;
        }
    }
    label->text = out + line;
}

} // namespace PanelParts
