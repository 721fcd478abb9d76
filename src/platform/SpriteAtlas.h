#pragma once
// Sprites by name from our SVG art.
//
// The build copies every scene's SVG sources (assets/art/<scene>/*.svg, and folders generated at
// build time) into the asset folder's art/<scene>/ and writes art/atlas.index: one line per sprite,
// "name<TAB>scene/file.svg<TAB>width<TAB>height" (native size in design pixels). A sprite's name
// is its file's stem. At run time a sprite is rasterised on its first draw at the drawing scale
// (screen pixels per design pixel) and packed into an atlas page, so at its native size it reaches
// the screen 1:1. The pages of the two most recently drawn scales are kept (the screen's and a
// screenshot's, drawn in turn); any other scale (a resized window) rasterises again.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/Render.h"

namespace Platform {

struct AtlasSprite {
    std::string name;
    std::string file;     // absolute path of the SVG
    Vector2 nativeSize;   // design pixels
    // Set once rasterised at `scale`:
    const Texture* page = nullptr;
    Rect source;          // in page pixels
    float scale = 0;
    bool broken = false;  // the source did not render; drawn as a placeholder
    bool opaque = false;  // no transparent pixel at this scale
    // Its largest centred rectangle of fully opaque pixels (page pixels; empty when small): what a
    // copy surely covers, so drawing below it there can be left out.
    Rect opaqueCore;
};

class SpriteAtlas {
public:
    static constexpr int PageSize = 1024;

    // The shipped art's index is read on first use; tests add folders of their own.
    static void AddFolder(const std::string& dir);
    static void Reset();

    static bool Has(const std::string& name);
    // The native size in design pixels, if the sprite exists.
    static std::optional<Vector2> NativeSize(const std::string& name);
    // The sprite rasterised at `scale`; null for an unknown name or a broken source.
    static const AtlasSprite* Raster(const std::string& name, float scale);
    static std::vector<std::string> Names();
    // Atlas pages in use (tests, the contact sheet).
    static int PageCount();
};

} // namespace Platform
