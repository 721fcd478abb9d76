#pragma once
// A text in the world (not a UI label): sized by character size and font size, drawn in its
// colour times its material's colour, ordered by its material's render queue and sorting order.
#include <memory>
#include <string>

#include "platform/Widgets.h"

namespace Platform {

// What a renderer draws with; shared by every renderer that holds the same one.
struct Material {
    std::string name;
    Color color = Color::White();
    int renderQueue = 3000;
};

class TextMesh : public Widget {
public:
    std::unique_ptr<Behaviour> CloneBehaviour() const override { return std::make_unique<TextMesh>(*this); }
    enum class Alignment { Left, Center, Right };
    enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

    std::string text;
    float offsetZ = 0;
    float characterSize = 1;
    float lineSpacing = 1;
    Pivot anchor = Pivot::Center;
    Alignment alignment = Alignment::Center;
    float tabSize = 4;
    int fontSize = 40;
    FontStyle fontStyle = FontStyle::Normal;
    std::string font = "default";
    std::shared_ptr<Material> sharedMaterial;
    // The sorting order within the render queue (the widget depth).
    int& sortingOrder() { return depth; }

    int RenderQueue() const override { return sharedMaterial ? sharedMaterial->renderQueue : 3000; }
    // Height of one line in world units at scale 1: a tenth of the font size per unit of character size.
    float LineHeight() const { return characterSize * static_cast<float>(fontSize) / 10.0f; }
    void Draw(Renderer& r) override;
};

} // namespace Platform
