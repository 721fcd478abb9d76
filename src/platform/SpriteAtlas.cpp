/*
 * Keeps a table of sprites by name and turns one into pixels when it is first asked for at a given
 * scale. Raster looks the name up, picks the page set of that scale, and returns the copy placed
 * there or reads, rasterises and packs the SVG. All of this lives in one static state, filled from
 * the index on first use. A returned sprite points into a page set, so it is good only until that
 * set is dropped or the state is reset.
 */
#include "platform/SpriteAtlas.h"

#include <algorithm>
#include <cmath>
#include <list>
#include <map>
#include <sstream>

#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "platform/SvgRaster.h"

namespace Platform {
namespace {

// Shelves are filled left to right and stacked downwards; only the lowest one, at shelfY, still
// takes images. The texture is on the heap, so AtlasSprite::page stays valid when the vector of
// pages grows.
struct Page {
    std::unique_ptr<Texture> tex;
    int shelfY = 0, shelfH = 0, cursorX = 0;
};

// The pages of one drawing scale and the sprites placed on them.
struct ScaleSet {
    float scale = 0;
    std::vector<Page> pages;
    std::map<std::string, AtlasSprite> placed;
};

// Scales kept at once: the screen's and a screenshot's, drawn in turn, each keep their pages.
constexpr size_t kScalesKept = 2;

struct State {
    bool indexRead = false;
    std::map<std::string, AtlasSprite> sprites;
    std::list<ScaleSet> sets;  // most recently drawn first
};

State& S() {
    static State s;
    return s;
}

constexpr int kPad = 1;  // keeps bilinear neighbours apart

// A name that is already known is replaced whole, which also clears its broken mark.
void Add(const std::string& name, const std::string& file, Vector2 size) {
    auto& sp = S().sprites[name];
    sp = AtlasSprite{};
    sp.name = name;
    sp.file = file;
    sp.nativeSize = size;
}

void ReadIndex() {
    auto& s = S();
    if (s.indexRead) return;
    // Set before the read, so a missing index is not looked for again on each call.
    s.indexRead = true;
    const std::string art = FileSystem::Join(FileSystem::AssetRoot(), "art");
    auto text = FileSystem::ReadFile(FileSystem::Join(art, "atlas.index"));
    if (!text) return;  // no art built: every sprite is a placeholder
    std::istringstream in(*text);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream f(line);
        std::string name, file;
        float w = 0, h = 0;
        if (!std::getline(f, name, '\t') || !std::getline(f, file, '\t') || !(f >> w >> h) || name.empty()) continue;
        Add(name, FileSystem::Join(art, file), {w, h});
    }
}

// The pages of `scale`, made the most recent; a new scale drops the least recently drawn one.
ScaleSet& SetFor(float scale) {
    auto& sets = S().sets;
    // Scales within 0.1% count as the same: with a set at 2, a request for 2.001 finds it and one
    // for 2.01 does not. This keeps float noise from rasterising everything again.
    for (auto it = sets.begin(); it != sets.end(); ++it)
        if (std::fabs(it->scale - scale) <= 1e-3f * scale) {
            // splice relinks the node without moving the set, so pointers to its sprites stay
            // valid.
            sets.splice(sets.begin(), sets, it);
            return sets.front();
        }
    sets.emplace_front().scale = scale;
    while (sets.size() > kScalesKept) sets.pop_back();
    return sets.front();
}

// Room for a w x h image on a page, shelf by shelf; a new page when none has room.
std::pair<Page*, Vector2> Place(ScaleSet& s, int w, int h) {
    // An image larger than a normal page gets a page of its own size: 1100 pixels wide makes a
    // page 1101 wide.
    const int W = std::max(SpriteAtlas::PageSize, w + kPad), H = std::max(SpriteAtlas::PageSize, h + kPad);
    for (auto& p : s.pages) {
        const int pw = p.tex->Width(), ph = p.tex->Height();
        // The open shelf may still grow taller, as nothing lies below it. On a 1024 page, 100x50
        // goes to (0,0) and leaves cursorX 101 and shelfH 51; 200x80 then goes to (101,0) and
        // raises shelfH to 81.
        if (p.cursorX + w + kPad <= pw && p.shelfY + std::max(p.shelfH, h + kPad) <= ph) {
            Vector2 at{static_cast<float>(p.cursorX), static_cast<float>(p.shelfY)};
            p.cursorX += w + kPad;
            p.shelfH = std::max(p.shelfH, h + kPad);
            return {&p, at};
        }
        // Too wide for the open shelf, so a new one starts beneath it. After the two images above,
        // 800x40 would need 302 + 801 = 1103 pixels and goes to (0,81) instead.
        if (p.shelfY + p.shelfH + h + kPad <= ph && w + kPad <= pw) {
            p.shelfY += p.shelfH;
            p.shelfH = h + kPad;
            p.cursorX = w + kPad;
            return {&p, {0, static_cast<float>(p.shelfY)}};
        }
    }
    Page np;
    np.tex = std::make_unique<Texture>(W, H);
    np.tex->Fill(Color::Clear());
    np.shelfH = h + kPad;
    np.cursorX = w + kPad;
    s.pages.push_back(std::move(np));
    // The pointer goes into the vector and holds only until the next page is added; Raster uses it
    // at once.
    return {&s.pages.back(), {0, 0}};
}

} // namespace

void SpriteAtlas::AddFolder(const std::string& dir) {
    // The index must come first, or reading it later would overwrite a folder's sprite of the same
    // name.
    ReadIndex();
    for (const auto& f : FileSystem::List(dir)) {
        if (f.size() < 5 || f.substr(f.size() - 4) != ".svg") continue;
        const std::string path = FileSystem::Join(dir, f);
        auto bytes = FileSystem::ReadFile(path);
        std::string err;
        auto img = bytes ? RasterizeSvg(*bytes, 0, &err) : std::nullopt;
        if (!img) {
            Log::Error("art: " + path + ": " + (bytes ? err : "cannot read"));
            continue;
        }
        // Only the native size is kept here; the pixels are made in Raster.
        Add(f.substr(0, f.size() - 4), path, img->nativeSize);
    }
}

// Frees all pages, so sprites returned earlier dangle. The index is read again on the next use.
void SpriteAtlas::Reset() {
    S() = State{};
}

bool SpriteAtlas::Has(const std::string& name) {
    ReadIndex();
    return S().sprites.count(name) > 0;
}

std::optional<Vector2> SpriteAtlas::NativeSize(const std::string& name) {
    ReadIndex();
    auto it = S().sprites.find(name);
    if (it == S().sprites.end()) return std::nullopt;
    return it->second.nativeSize;
}

// The opaque run through the picture's centre row, grown up and down while whole rows of that run
// stay opaque; empty when it is under a quarter of the picture.
static Rect OpaqueCore(const Texture& t) {
    const int w = t.Width(), h = t.Height();
    if (w < 16 || h < 16) return {};
    const auto& px = t.Pixels();
    auto solid = [&](int x, int y) { return (px[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)] >> 24) == 255; };
    const int cx = w / 2, cy = h / 2;
    if (!solid(cx, cy)) return {};
    // x1 and y1 are one past the end. The centre row fixes the width, and a row is added only if
    // it is opaque across all of it.
    int x0 = cx, x1 = cx + 1;
    while (x0 > 0 && solid(x0 - 1, cy)) --x0;
    while (x1 < w && solid(x1, cy)) ++x1;
    auto rowSolid = [&](int y) {
        for (int x = x0; x < x1; ++x)
            if (!solid(x, y)) return false;
        return true;
    };
    int y0 = cy, y1 = cy + 1;
    while (y0 > 0 && rowSolid(y0 - 1)) --y0;
    while (y1 < h && rowSolid(y1)) ++y1;
    // In a 40x40 picture a 30x20 core gives 2400 against 1600 and is kept; 30x10 gives 1200 and is
    // dropped.
    if ((x1 - x0) * (y1 - y0) * 4 < w * h) return {};
    return {static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0), static_cast<float>(y1 - y0)};
}

const AtlasSprite* SpriteAtlas::Raster(const std::string& name, float scale) {
    ReadIndex();
    auto& s = S();
    auto it = s.sprites.find(name);
    if (it == s.sprites.end()) return nullptr;
    AtlasSprite& base = it->second;
    // Written as a negation so that a NaN scale is refused too.
    if (base.broken || !(scale > 0)) return nullptr;
    ScaleSet& set = SetFor(scale);
    // A new entry is a copy of the base sprite with no page; a set page marks it as already
    // placed.
    AtlasSprite& sp = set.placed.try_emplace(name, base).first->second;
    if (sp.page) return &sp;
    auto bytes = FileSystem::ReadFile(sp.file);
    std::string err;
    auto img = bytes ? RasterizeSvg(*bytes, scale, &err) : std::nullopt;
    if (!img || !img->pixels) {
        Log::Error("art: sprite " + name + " (" + sp.file + "): " + (bytes ? err : "cannot read"));
        // The mark is on the base sprite, so the file is not tried again at any scale.
        base.broken = true;
        set.placed.erase(name);
        return nullptr;
    }
    const Texture& px = *img->pixels;
    auto [page, at] = Place(set, px.Width(), px.Height());
    page->tex->Blit(px, static_cast<int>(at.x), static_cast<int>(at.y));
    sp.page = page->tex.get();
    sp.source = {at.x, at.y, static_cast<float>(px.Width()), static_cast<float>(px.Height())};
    sp.scale = scale;
    sp.opaque = std::all_of(px.Pixels().begin(), px.Pixels().end(), [](std::uint32_t p) { return (p >> 24) == 255; });
    sp.opaqueCore = OpaqueCore(px);
    // From picture to page pixels. An empty core is shifted too, so test its size, not its
    // position.
    sp.opaqueCore.x += at.x;
    sp.opaqueCore.y += at.y;
    return &sp;
}

std::vector<std::string> SpriteAtlas::Names() {
    ReadIndex();
    std::vector<std::string> out;
    for (auto& [n, sp] : S().sprites) out.push_back(n);
    return out;
}

// Counts the pages of the most recently drawn scale only.
int SpriteAtlas::PageCount() { return S().sets.empty() ? 0 : static_cast<int>(S().sets.front().pages.size()); }

} // namespace Platform
