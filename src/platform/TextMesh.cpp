#include "platform/TextMesh.h"

#include <cmath>

#include "platform/Camera.h"

namespace Platform {

void TextMesh::Draw(Renderer& r) {
    if (text.empty()) return;
    Color c = color;
    if (sharedMaterial) {
        const Color& m = sharedMaterial->color;
        c = {c.r * m.r, c.g * m.g, c.b * m.b, c.a * m.a};
    }
    if (c.a <= 0) return;
    float px = LineHeight() * std::fabs(transform().LossyScale().y) * Camera::Main().PixelsPerUnit();
    if (px < 1) return;
    Vector2 at = WorldToScreen(transform().Position());
    TextPivot textPivot = static_cast<TextPivot>(static_cast<int>(anchor));
    // One line per break, lines apart by the spacing.
    size_t start = 0;
    float y = at.y;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        r.DrawText(line, px, at.x, y, textPivot, c);
        if (end == std::string::npos) break;
        start = end + 1;
        y += px * lineSpacing;
    }
}

} // namespace Platform
