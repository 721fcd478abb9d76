/*
 * Measures a line with SDL_ttf, opening the font once for each pixel size and keeping it open. If
 * the engine or the font cannot be opened, sizes are estimated from the bytes instead.
 */
#include "platform/TextMeasure.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <map>

#include "platform/Log.h"

namespace Platform {

namespace {
struct Fonts {
    std::map<int, TTF_Font*> open;
    bool failed = false;
    ~Fonts() {
        for (auto& [px, f] : open) TTF_CloseFont(f);
        open.clear();
    }
    TTF_Font* Get(int px) {
        if (failed) return nullptr;
        if (auto it = open.find(px); it != open.end()) return it->second;
        if (TTF_WasInit() == 0 && TTF_Init() != 0) {
            failed = true;
            Log::Warning(std::string("text: no font engine, sizes are estimated: ") + TTF_GetError());
            return nullptr;
        }
        TTF_Font* f = TTF_OpenFont(VQ_FONT_FILE, px);
        if (!f) {
            // One failed size turns the font off for every size, even those already open, and the
            // warning is logged once.
            failed = true;
            Log::Warning(std::string("text: cannot open font, sizes are estimated: ") + VQ_FONT_FILE);
            return nullptr;
        }
        return open[px] = f;
    }
};
Fonts& TheFonts() {
    static Fonts f;
    return f;
}
} // namespace

Vector2 TextMeasure::Line(const std::string& utf8, int px) {
    px = std::clamp(px, 4, 400);
    // An empty line still has height, so a layout keeps its row.
    if (utf8.empty()) return {0, static_cast<float>(px)};
    if (TTF_Font* f = TheFonts().Get(px)) {
        int w = 0, h = 0;
        if (TTF_SizeUTF8(f, utf8.c_str(), &w, &h) == 0) return {static_cast<float>(w), static_cast<float>(h)};
    }
    // Without the font: half a square for single-byte characters, a full one for the rest.
    float w = 0;
    // The first byte of a longer character counts for all of it: "a" and one 3-byte character at
    // 20 px give 10 + 20 = 30.
    for (unsigned char c : utf8) {
        if (c < 0x80) w += 0.5f * static_cast<float>(px);
        else if ((c & 0xC0) == 0xC0) w += 1.0f * static_cast<float>(px);
    }
    return {w, static_cast<float>(px)};
}

} // namespace Platform
