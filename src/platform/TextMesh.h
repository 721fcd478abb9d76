#pragma once
// A text in the world (not a UI label): sized by character size and font size, drawn in its
// colour times its material's colour, ordered by its material's render queue and sorting order.
#include <memory>
#include <string>
#include <vector>

#include "platform/Material.h"
#include "platform/Widgets.h"

namespace Platform {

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

    // Copies of this text that draw with it as one picture (an outline). A copy with this text's
    // text, size, anchor and draw order is left to this text's draw, under it; any other draws
    // on its own.
    void SetLayers(const std::vector<TextMesh*>& copies);

private:
    float PixelSize() const;
    bool Visible() const;
    // True when `copy` is one of this text's layers and is drawn by it this frame.
    bool DrawsLayer(const TextMesh& copy) const;
    std::vector<Ref<TextMesh>> layers_;
    Ref<TextMesh> layerOf_;
    std::vector<Renderer::TextLayer> drawn_;  // reused between frames
};

} // namespace Platform
