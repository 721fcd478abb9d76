#pragma once
// Our SVG art to pixels (librsvg and cairo), for the atlas and the build's art tool.
#include <optional>
#include <string>

#include "platform/Math.h"
#include "platform/Render.h"

namespace Platform {

struct SvgImage {
    Vector2 nativeSize;  // the document's width and height: design pixels
    std::optional<Texture> pixels;
};

// Parses the document and, when `scale` > 0, renders it at scale x its native size (straight
// alpha). Returns nothing for bytes that are no SVG or a document without a size.
std::optional<SvgImage> RasterizeSvg(const std::string& bytes, float scale, std::string* error = nullptr);

} // namespace Platform
