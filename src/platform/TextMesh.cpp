/*
 * Draws world text at its projected screen position, together with copies of it that act as layers
 * underneath. SetLayers links text and copies in both directions. While drawing, a copy steps
 * aside when its text's DrawsLayer accepts it, and the text gathers its layers with that same
 * test, so the two sides agree on who draws the copy.
 */
#include "platform/TextMesh.h"

#include <cmath>

#include "platform/Camera.h"
#include "platform/Panel.h"

namespace Platform {

namespace {
Color Shown(const TextMesh& t) {
    Color c = t.color;
    if (t.sharedMaterial) {
        const Color& m = t.sharedMaterial->color;
        c = {c.r * m.r, c.g * m.g, c.b * m.b, c.a * m.a};
    }
    return c;
}
} // namespace

float TextMesh::PixelSize() const {
    // Font size 40 and character size 1 make 4 units; at scale 0.5 and 50 pixels per unit that is
    // 100 pixels. A mirrored (negative) scale keeps a positive size.
    return LineHeight() * std::fabs(transform().LossyScale().y) * Camera::Main().PixelsPerUnit();
}

// What the draw pass gathers: an enabled text on an active object in front of the camera.
bool TextMesh::Visible() const {
    const GameObject* o = gameObject();
    return Enabled() && o->ActiveInHierarchy() && !o->IsDestroying() && !Camera::Main().Clips(transform().Position().z);
}

void TextMesh::SetLayers(const std::vector<TextMesh*>& copies) {
    layers_.clear();
    for (TextMesh* c : copies) {
        if (!c || c == this) continue;
        layers_.emplace_back(c);
        c->layerOf_ = this;
    }
}

bool TextMesh::DrawsLayer(const TextMesh& copy) const {
    // The link must hold both ways. SetLayers does not reset copies it drops, so the list decides,
    // and a dropped copy draws on its own.
    if (copy.layerOf_.Get() != this) return false;
    bool listed = false;
    for (const auto& l : layers_) listed = listed || l.Get() == &copy;
    return listed && Visible() && copy.Visible() && copy.text == text && copy.anchor == anchor &&
           copy.lineSpacing == lineSpacing && copy.RenderQueue() == RenderQueue() &&
           copy.SortingLayerIndex() == SortingLayerIndex() && copy.PixelSize() == PixelSize() &&
           Panel::ClipperOf(copy.gameObject()) == Panel::ClipperOf(gameObject());
}

void TextMesh::Draw(Renderer& r) {
    if (text.empty()) return;
    if (const TextMesh* top = layerOf_.Get(); top && top->DrawsLayer(*this)) return;  // drawn with its text
    const Color c = Shown(*this);
    drawn_.clear();
    for (const auto& ref : layers_) {
        const TextMesh* l = ref.Get();
        if (!l || !DrawsLayer(*l)) continue;
        const Color lc = Shown(*l);
        if (lc.a <= 0) continue;
        const Vector2 p = WorldToScreen(l->transform().Position());
        drawn_.push_back({p.x, p.y, lc});
    }
    // A fully transparent text still draws when it has visible layers, since those copies have
    // left their drawing to it.
    if (c.a <= 0 && drawn_.empty()) return;
    const float px = PixelSize();
    if (px < 1) return;
    Vector2 at = WorldToScreen(transform().Position());
    // The cast needs both enums to list their anchors in the same order.
    TextPivot linePivot = static_cast<TextPivot>(static_cast<int>(anchor));
    if (text.find('\n') == std::string::npos) {
        if (drawn_.empty()) r.DrawText(text, px, at.x, at.y, linePivot, c);
        else r.DrawLayeredText(text, px, at.x, at.y, linePivot, c, drawn_.data(), drawn_.size());
        return;
    }
    // One line per break, lines apart by the spacing.
    size_t start = 0;
    float y = at.y;
    while (start <= text.size()) {
        // A trailing break gives one last empty line; the loop ends when no further break is
        // found.
        size_t end = text.find('\n', start);
        std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (drawn_.empty()) r.DrawText(line, px, at.x, y, linePivot, c);
        else r.DrawLayeredText(line, px, at.x, y, linePivot, c, drawn_.data(), drawn_.size());
        if (end == std::string::npos) break;
        start = end + 1;
        // At 20 px and spacing 1.5, each line sits 30 pixels further on.
        y += px * lineSpacing;
        // Layers carry their own screen positions, so they have to move along with the text.
        for (auto& l : drawn_) l.y += px * lineSpacing;
    }
}

} // namespace Platform
