/*
 * Places, draws and hit-tests the 2D interface. Transform, size and pivot give a widget its screen
 * rectangle through the main camera. RenderWidgets gathers and sorts the active widgets, skips
 * what an opaque one hides and calls Draw on the rest; FindPointerTarget uses collider rectangles
 * and the same clipping panels to find the object under the pointer. Sprites draw as a plain fill,
 * a registered painter, atlas art or a placeholder, and labels as lines of coloured segments. The
 * art tables, each label's measurement and the render lists are kept between calls.
 */
#include "platform/Widgets.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <tuple>
#include <utility>

#include "platform/Camera.h"
#include "platform/EngineInternal.h"
#include "platform/Clock.h"
#include "platform/Panel.h"
#include "platform/Log.h"
#include "platform/SpriteAtlas.h"
#include "platform/TextMeasure.h"

namespace Platform {

// Gives the share of the width left of the pivot and of the height above it, as screen y runs
// downward: Bottom is {0.5, 1}. Cases set only the axes that differ from the centre.
Vector2 PivotShare(Pivot pivot) {
    float fx = 0.5f, fy = 0.5f;
    switch (pivot) {
    case Pivot::TopLeft: fx = 0; fy = 0; break;
    case Pivot::Top: fy = 0; break;
    case Pivot::TopRight: fx = 1; fy = 0; break;
    case Pivot::Left: fx = 0; break;
    case Pivot::Center: break;
    case Pivot::Right: fx = 1; break;
    case Pivot::BottomLeft: fx = 0; fy = 1; break;
    case Pivot::Bottom: fy = 1; break;
    case Pivot::BottomRight: fx = 1; fy = 1; break;
    }
    return {fx, fy};
}

Vector2 WorldToScreen(const Vector3& w) { return Camera::Main().WorldToScreenPoint(w); }

Vector3 ScreenToWorld(float px, float py) { return Camera::Main().ScreenToWorldPoint(px, py); }

// The pivot point is projected and the rectangle laid around it. A width of 200 at world scale
// 0.01 and 100 pixels per unit is 200 pixels; with the Right pivot at x = 500 the left edge is
// 300. Absolute scales keep a mirrored widget's size positive, and rotation does not change the
// rectangle, so callers handle both themselves.
static Rect PlacedRect(const Transform& t, float w, float h, Pivot pivot, Vector2 offset = {0, 0}) {
    const Camera& cam = Camera::Main();
    const float k = cam.PixelsPerUnit();
    // The world scale is the product of the local scales (multiplied in LossyScale's order): no
    // second walk of the parents' rotations for it.
    Vector2 scale{t.localScale.x, t.localScale.y};
    for (const Transform* p = t.Parent(); p; p = p->Parent()) scale = {p->localScale.x * scale.x, p->localScale.y * scale.y};
    float pw = w * std::fabs(scale.x) * k;
    float ph = h * std::fabs(scale.y) * k;
    Vector3 world = t.TransformPoint({offset.x, offset.y, 0});
    Vector2 c = cam.WorldToScreenPoint(world);
    const Vector2 share = PivotShare(pivot);
    const float fx = share.x, fy = share.y;
    return {c.x - pw * fx, c.y - ph * fy, pw, ph};
}

Rect Widget::ScreenRect() const { return PlacedRect(transform(), float(width), float(height), pivot); }

// Fading a parent fades its children: 0.5 under a parent of 0.5 gives 0.25. Ancestors without a
// widget change nothing.
float Widget::FinalAlpha() const {
    float a = color.a;
    for (GameObject* p = gameObject()->Parent(); p; p = p->Parent())
        if (auto* w = p->GetComponent<Widget>()) a *= w->color.a;
    return a;
}

// ---- art ----

static std::map<std::string, SpriteArt::Painter>& ArtTable() {
    // Built on first use, so registering from another file's static initialiser works whatever the
    // initialisation order.
    static std::map<std::string, SpriteArt::Painter> t;
    return t;
}
void SpriteArt::Register(const std::string& name, Painter painter) { ArtTable()[name] = std::move(painter); }
const SpriteArt::Painter* SpriteArt::Find(const std::string& name) {
    auto it = ArtTable().find(name);
    return it == ArtTable().end() ? nullptr : &it->second;
}

static std::map<std::string, Vector2>& NativeSizes() {
    static std::map<std::string, Vector2> t;
    return t;
}
void SpriteArt::SetNativeSize(const std::string& name, Vector2 size) { NativeSizes()[name] = size; }
// A size set by hand wins over the atlas, and an unknown name gives {0, 0}. Sprite::NativeSize
// asks the atlas alone and gives no value instead.
Vector2 SpriteArt::NativeSize(const std::string& name) {
    auto it = NativeSizes().find(name);
    if (it != NativeSizes().end()) return it->second;
    return SpriteAtlas::NativeSize(name).value_or(Vector2{0, 0});
}

static Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

std::optional<Vector2> Sprite::NativeSize() const { return SpriteAtlas::NativeSize(spriteName); }

void Sprite::MakePixelPerfect() {
    // Without an atlas size the current width and height stay as they are.
    if (auto n = NativeSize()) {
        width = static_cast<int>(std::lround(n->x));
        height = static_cast<int>(std::lround(n->y));
    }
}

// Draws the art through three projected corners (top left, top right, bottom left), which can
// express a tilt that a screen rectangle cannot. Returns false with nothing drawn when the atlas
// has no raster, so that Draw can go on to its other paths.
bool Sprite::DrawMapped(Renderer& r, Color tint, float fill) {
    const float scale = Camera::Main().PixelsPerUnit() / Engine::PixelsPerUnit;
    const AtlasSprite* a = SpriteAtlas::Raster(spriteName, scale);
    if (!a) return false;
    const Vector2 share = PivotShare(pivot);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    // Local y runs upward while the share counts from the top: a height of 40 with the Top pivot
    // gives top 0 and bottom -40.
    const float left = -w * share.x, right = w * (1 - share.x), top = h * share.y, bottom = -h * (1 - share.y);
    const Transform& t = transform();
    // Orthographic: a corner lands where its world point does, whatever its depth.
    const Vector2 corners[3] = {WorldToScreen(t.TransformPoint({left, top, 0})),
                                WorldToScreen(t.TransformPoint({right, top, 0})),
                                WorldToScreen(t.TransformPoint({left, bottom, 0}))};
    Rect src = a->source;
    if (fill < 1 && fillType == FillType::Horizontal) {
        // Source and corners are cut by the same share so the art is not squeezed; at least one
        // source pixel stays.
        src.width = std::max(1.0f, src.width * fill);
        const Vector2 c1{corners[0].x + (corners[1].x - corners[0].x) * fill, corners[0].y + (corners[1].y - corners[0].y) * fill};
        const Vector2 part[3] = {corners[0], c1, corners[2]};
        r.DrawTextureMapped(*a->page, src, part, tint, 1, true);
        return true;
    }
    if (fill < 1 && fillType == FillType::Vertical) {
        const float keep = std::max(1.0f, src.height * fill);
        // Keeps the lower part: a source 80 high at fill 0.25 keeps 20 rows and starts 60 further
        // down.
        src.y += src.height - keep;
        src.height = keep;
        // The new top left lies the filled share of the way up the left edge; the new top right
        // follows by adding the top edge's vector.
        const Vector2 c0{corners[2].x + (corners[0].x - corners[2].x) * fill, corners[2].y + (corners[0].y - corners[2].y) * fill};
        const Vector2 c1{c0.x + corners[1].x - corners[0].x, c0.y + corners[1].y - corners[0].y};
        const Vector2 part[3] = {c0, c1, corners[2]};
        r.DrawTextureMapped(*a->page, src, part, tint, 1, true);
        return true;
    }
    // Partial horizontal and vertical fills have returned above, so only a radial fill still
    // passes its share.
    r.DrawTextureMapped(*a->page, src, corners, tint, fillType == FillType::Radial360 ? fill : 1, fillClockwise);
    return true;
}

void Sprite::Draw(Renderer& r) {
    Rect rect = ScreenRect();
    Color tint = color.WithAlpha(FinalAlpha());
    if (tint.a <= 0) return;
    float fill = std::clamp(fillAmount, 0.0f, 1.0f);
    if (fill <= 0) return;
    // A name left for the atlas: plain fills and registered painters have their own branches
    // below.
    const bool ourArt = spriteName != "white" && !spriteName.empty() && !SpriteArt::Find(spriteName);
    // An anticlockwise radial fill goes this way too, because the radial call further down passes
    // no direction. When DrawMapped returns false, drawing continues below.
    if (ourArt && (!transform().IsFlat() || (fillType == FillType::Radial360 && !fillClockwise && fill < 1)) &&
        DrawMapped(r, tint, fill))
        return;
    const Rect full = rect;
    if (fillType == FillType::Horizontal) rect.width *= fill;
    else if (fillType == FillType::Vertical) {
        // Fills from the bottom up: a rectangle 100 high at fill 0.3 moves down by 70 and becomes
        // 30 high.
        rect.y += rect.height * (1 - fill);
        rect.height *= fill;
    }
    float rot = transform().EulerAngles().z;
    if (spriteName == "white" || spriteName.empty()) {
        // Below a hundredth of a degree the rotation is dropped and the plain rectangle call is
        // used.
        if (std::fabs(rot) > 0.01f) r.FillQuad(rect, rot, tint);
        else r.FillRect(rect, tint);
        return;
    }
    // The painter gets the rectangle already cut to the fill, and is not told the rotation.
    if (auto* art = SpriteArt::Find(spriteName)) {
        (*art)(r, rect, tint);
        return;
    }
    // Our art, rasterised at the drawing scale: at its native size a 1:1 copy.
    const float scale = Camera::Main().PixelsPerUnit() / Engine::PixelsPerUnit;
    if (const AtlasSprite* a = SpriteAtlas::Raster(spriteName, scale)) {
        Rect src = a->source;
        if (fill < 1 && fillType == FillType::Horizontal) src.width = std::max(1.0f, src.width * fill);
        else if (fill < 1 && fillType == FillType::Vertical) {
            const float keep = std::max(1.0f, src.height * fill);
            src.y += src.height - keep;
            src.height = keep;
        }
        (void)full;
        // ScreenRect used absolute scales, so the signs lost there are passed to the renderer as
        // flips.
        const Vector3 sc = transform().LossyScale();
        // A radial fill has left both rectangles whole; the renderer gets the share to sweep.
        if (fill < 1 && fillType == FillType::Radial360) {
            r.DrawTextureRadial(*a->page, src, rect, tint, fill, sc.x < 0, sc.y < 0, rot);
            return;
        }
        r.DrawTextureRegion(*a->page, src, rect, tint, sc.x < 0, sc.y < 0, rot, a->opaque);
        return;
    }
    // loggedMissing_ spares this sprite the set lookup on later frames, and the set keeps other
    // sprites with the same name quiet. A name the atlas has but could not raster gets the
    // placeholder without a warning.
    if (!SpriteAtlas::Has(spriteName) && loggedMissing_ != spriteName) {
        static std::set<std::string> logged;  // one line per name for the whole run
        if (logged.insert(spriteName).second) Log::Warning("sprite: no art named " + spriteName + "; drawn as a placeholder");
        loggedMissing_ = spriteName;
    }
    // Placeholder: a colour from the name, a frame and the name itself.
    size_t h = std::hash<std::string>{}(spriteName);
    // Maps one byte of the hash to 0.35..0.85, so the colour is neither near black nor full white
    // and a name keeps its colour through the run.
    auto channel = [h](int shift) { return 0.35f + 0.5f * (static_cast<float>((h >> shift) & 255) / 255.0f); };
    Color base{channel(0), channel(8), channel(16), 1};
    r.FillRect(rect, Multiply(base, tint));
    r.FillRect({rect.x, rect.y, rect.width, 3}, Color{0, 0, 0, 0.5f * tint.a});
    r.FillRect({rect.x, rect.y + rect.height - 3, rect.width, 3}, Color{0, 0, 0, 0.5f * tint.a});
    float size = std::clamp(rect.height * 0.25f, 14.0f, 36.0f);
    r.DrawText(spriteName, size, rect.x + rect.width / 2, rect.y + rect.height / 2, TextPivot::Center,
               Color{0, 0, 0, 0.8f * tint.a});
}

// A true answer makes RenderWidgets skip everything drawn earlier, so it must mean that each pixel
// of the area is painted solid. A registered painter is refused because nothing here tells what it
// paints.
bool Sprite::CoversOpaquely(const Rect& area) const {
    // Cheap refusals first: this runs over the widgets of a drawn frame from the top down.
    if (color.a < 1 || fillAmount < 1 || SpriteArt::Find(spriteName) || !transform().IsFlat()) return false;
    const Rect rect = ScreenRect();
    if (rect.x > area.x || rect.y > area.y || rect.x + rect.width < area.x + area.width ||
        rect.y + rect.height < area.y + area.height)
        return false;
    if (std::fabs(transform().EulerAngles().z) > 0.01f || FinalAlpha() < 1) return false;
    // A clipping panel could cut part of the sprite away and leave the area uncovered.
    if (Panel::ClipperOf(gameObject())) return false;
    if (spriteName == "white" || spriteName.empty()) return true;
    const float scale = Camera::Main().PixelsPerUnit() / Engine::PixelsPerUnit;
    const AtlasSprite* a = SpriteAtlas::Raster(spriteName, scale);
    return a && a->opaque;
}

// Gives a screen rectangle that this sprite paints solid, for RenderWidgets to leave out of the
// widgets below. Too large an answer would leave gaps in the picture, while a small one or none
// just costs some drawing.
std::optional<Rect> Sprite::OpaqueArea() const {
    // Cheap refusals first: this runs over every widget of a drawn frame.
    if (color.a < 1 || fillAmount < 1) return std::nullopt;
    const Rect rect = ScreenRect();
    const Rect view = Camera::Main().PixelRect();
    // The limit is a sixteenth of the view: for 1600 by 900 that is 90000 pixels, which 300 by 300
    // just meets.
    if (rect.width * rect.height * 16 < view.width * view.height) return std::nullopt;  // too small to pay
    if (std::fabs(transform().EulerAngles().z) > 0.01f || FinalAlpha() < 1 || SpriteArt::Find(spriteName)) return std::nullopt;
    // Kept inside by the placement's whole pixels and, for art, the smoothing across the core's edge.
    Rect area{rect.x + 2, rect.y + 2, rect.width - 4, rect.height - 4};
    if (spriteName != "white" && !spriteName.empty()) {
        const float scale = Camera::Main().PixelsPerUnit() / Engine::PixelsPerUnit;
        const AtlasSprite* a = SpriteAtlas::Raster(spriteName, scale);
        if (!a || a->opaqueCore.width <= 0 || a->opaqueCore.height <= 0 || a->source.width <= 0 || a->source.height <= 0)
            return std::nullopt;
        // Screen pixels per source pixel. With the source at x = 10, a core at 14 that is 20 wide
        // and a factor of 2, the core spans 8 to 48 within the rectangle.
        const float sx = rect.width / a->source.width, sy = rect.height / a->source.height;
        float x0 = (a->opaqueCore.x - a->source.x) * sx, x1 = x0 + a->opaqueCore.width * sx;
        float y0 = (a->opaqueCore.y - a->source.y) * sy, y1 = y0 + a->opaqueCore.height * sy;
        const Vector3 sc = transform().LossyScale();
        // Mirrored art has its core on the other side: in a width of 100, the span 8 to 48 becomes
        // 52 to 92. Both ends swap, so x0 stays the smaller.
        if (sc.x < 0) std::tie(x0, x1) = std::pair{rect.width - x1, rect.width - x0};
        if (sc.y < 0) std::tie(y0, y1) = std::pair{rect.height - y1, rect.height - y0};
        // The margin grows with the enlargement, as smoothing then reaches further: a factor of
        // 1.5 gives 4 pixels on each side.
        const float m = std::ceil(std::max(sx, sy)) + 2;
        area = {rect.x + x0 + m, rect.y + y0 + m, x1 - x0 - 2 * m, y1 - y0 - 2 * m};
    }
    if (const Panel* p = Panel::ClipperOf(gameObject())) {
        const Rect c = p->ScreenClip();
        const float x0 = std::max(area.x, c.x), y0 = std::max(area.y, c.y);
        const float x1 = std::min(area.x + area.width, c.x + c.width), y1 = std::min(area.y + area.height, c.y + c.height);
        // If the two rectangles do not meet, the width or height is negative here and is refused
        // by the next test.
        area = {x0, y0, x1 - x0, y1 - y0};
    }
    if (area.width <= 0 || area.height <= 0) return std::nullopt;
    return area;
}

// ---- labels ----

namespace {
// A run of text in one colour; a parsed line is a list of these, empty for a blank line.
struct Segment {
    std::string text;
    Color color;
};

// Takes six digits, or eight with alpha; without alpha it is 255, fully opaque. "FF8000" gives
// about 1, 0.5, 0. The output is written only on success.
bool ParseHexColor(const std::string& s, Color& out) {
    if (s.size() != 6 && s.size() != 8) return false;
    unsigned v[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < s.size() / 2; ++i) {
        try {
            v[i] = static_cast<unsigned>(std::stoul(s.substr(i * 2, 2), nullptr, 16));
        } catch (...) {
            return false;
        }
        // stoul alone would accept pairs such as "+5" or "5g", so both characters must be hex
        // digits.
        if (!std::isxdigit(static_cast<unsigned char>(s[i * 2])) || !std::isxdigit(static_cast<unsigned char>(s[i * 2 + 1])))
            return false;
    }
    out = {static_cast<float>(v[0]) / 255.0f, static_cast<float>(v[1]) / 255.0f, static_cast<float>(v[2]) / 255.0f,
           static_cast<float>(v[3]) / 255.0f};
    return true;
}

// A colour tag pushes its colour and [-] goes back to the one before; the base colour at the
// bottom is never popped. "a[FF0000]b[-]c" gives three segments on one line. Colours carry over
// line breaks, and brackets that hold no known tag are kept as text. The result has at least one
// line, even for empty text.
std::vector<std::vector<Segment>> ParseTags(const std::string& text, Color base, bool readTags = true) {
    std::vector<std::vector<Segment>> lines(1);
    std::vector<Color> stack{base};
    std::string cur;
    // Must run before the colour stack changes, or the text gathered so far would take the new
    // colour.
    auto flush = [&] {
        if (!cur.empty()) lines.back().push_back({cur, stack.back()});
        cur.clear();
    };
    for (size_t i = 0; i < text.size(); ++i) {
        char ch = text[i];
        if (ch == '\n') {
            flush();
            lines.emplace_back();
            continue;
        }
        if (ch == '[' && readTags) {
            size_t close = text.find(']', i);
            if (close != std::string::npos) {
                std::string tag = text.substr(i + 1, close - i - 1);
                Color c;
                if (tag == "-") {
                    flush();
                    if (stack.size() > 1) stack.pop_back();
                    i = close;
                    continue;
                }
                if (ParseHexColor(tag, c)) {
                    flush();
                    // A tagged colour fades with its label: a tag alpha of 0.8 on a base of 0.5
                    // gives 0.4.
                    c.a *= base.a;
                    stack.push_back(c);
                    i = close;
                    continue;
                }
            }
        }
        cur += ch;
    }
    flush();
    return lines;
}
} // namespace

// Uses the same parser as drawing, so what it removes is what Draw would read as a tag; the
// colours are ignored and the line breaks put back.
std::string Label::StripTags(const std::string& text) {
    std::string out;
    bool first = true;
    for (auto& line : ParseTags(text, Color::White())) {
        if (!first) out += '\n';
        first = false;
        for (auto& s : line) out += s.text;
    }
    return out;
}

// Measured again only when the text, font size or tag reading changes. Anything else that comes to
// affect the size must join this test, or stale sizes are returned. The result is in font size
// units, before the transform's scale.
Vector2 Label::PrintedSize() const {
    if (measuredFontSize_ == fontSize && measuredText_ == text && measuredEncoding_ == supportEncoding) return measured_;
    measuredText_ = text;
    measuredFontSize_ = fontSize;
    measuredEncoding_ = supportEncoding;
    auto lines = ParseTags(text, Color::White(), supportEncoding);
    float w = 0;
    for (auto& line : lines) {
        std::string plain;
        for (auto& seg : line) plain += seg.text;
        w = std::max(w, TextMeasure::Line(plain, fontSize).x);
    }
    // Empty text still parses to one line, so its zero height has to be given here.
    measured_ = text.empty() ? Vector2{0, 0}
                             : Vector2{w, static_cast<float>(fontSize) * TextMeasure::LineSpacing * static_cast<float>(lines.size())};
    return measured_;
}

void Label::Draw(Renderer& r) {
    float a = FinalAlpha();
    if (a <= 0 || text.empty()) return;
    Rect rect = ScreenRect();
    // The vertical scale alone sets the letter size; a stretched width does not widen the letters.
    float scaleY = std::fabs(transform().LossyScale().y) * Camera::Main().PixelsPerUnit();
    float size = static_cast<float>(fontSize) * scaleY;
    auto lines = ParseTags(text, color.WithAlpha(a), supportEncoding);
    if (shrinkToFit && rect.width > 0 && rect.height > 0 && size > 0) {
        float widest = 0;
        for (auto& line : lines) {
            float w = 0;
            for (auto& s : line) w += r.MeasureText(s.text, size).x;
            widest = std::max(widest, w);
        }
        const float tall = size * 1.2f * static_cast<float>(lines.size());
        // The tighter side decides: 300 wide in 200 gives 0.67, 60 tall in 50 gives 0.83, and the
        // size is multiplied by 0.67. Text that fits is not enlarged.
        const float fit = std::min(widest > rect.width ? rect.width / widest : 1.0f, tall > rect.height ? rect.height / tall : 1.0f);
        if (fit < 1.0f) {
            size *= fit;
            lines = ParseTags(text, color.WithAlpha(a), supportEncoding);
        }
    }
    float lineH = size * 1.2f;
    float total = lineH * static_cast<float>(lines.size());
    // The block is centred vertically whatever the pivot: 72 tall in a height of 100 starts 14
    // below the top. Text that is too tall sticks out equally above and below.
    float y = rect.y + (rect.height - total) / 2;
    for (auto& line : lines) {
        float w = 0;
        for (auto& s : line) w += r.MeasureText(s.text, size).x;
        float x = rect.x + (rect.width - w) / 2;
        // The pivot doubles as the horizontal alignment; the middle column keeps the centred x.
        if (pivot == Pivot::Left || pivot == Pivot::TopLeft || pivot == Pivot::BottomLeft) x = rect.x;
        if (pivot == Pivot::Right || pivot == Pivot::TopRight || pivot == Pivot::BottomRight) x = rect.x + rect.width - w;
        for (auto& s : line) {
            Vector2 d = r.DrawText(s.text, size, x, y, TextPivot::TopLeft, s.color);
            // The next segment starts where this one ended, by the width the renderer reports.
            x += d.x;
        }
        y += lineH;
    }
}

void ScreenTint::Draw(Renderer& r) {
    float a = FinalAlpha();
    if (a <= 0) return;
    // The whole render surface, whatever the transform, size or pivot say.
    const Rect all{0, 0, static_cast<float>(r.Width()), static_cast<float>(r.Height())};
    // A black tint only darkens: the backend's shade does that without blending.
    if (color.r == 0 && color.g == 0 && color.b == 0) r.ShadeRect(all, a);
    else r.FillRect(all, color.WithAlpha(a));
}

// ---- input ----

Rect Collider::ScreenRect() const {
    // A collider without a size of its own takes the area of its object's widget. A tint is a
    // special case because it paints the full screen, not its own rectangle.
    if (size.x <= 0 || size.y <= 0) {
        if (auto* w = gameObject()->GetComponent<Widget>()) {
            if (dynamic_cast<ScreenTint*>(w)) return {0, 0, Engine::ScreenWidth(), Engine::ScreenHeight()};
            return w->ScreenRect();
        }
    }
    // With a size set, or no widget to borrow from, the box is centred on the local offset; a zero
    // size then gives an empty rectangle.
    return PlacedRect(transform(), size.x, size.y, Pivot::Center, center);
}

// A collider is hit no lower than its widget: depths 2 and 5 give 5.
int Collider::HitDepth() const {
    if (auto* w = gameObject()->GetComponent<Widget>()) return std::max(depth, w->depth);
    return depth;
}

// A direct handler takes precedence, and the message is sent only without one. If the target is
// gone or the method name empty, the click does nothing.
void Button::OnPointerClick() {
    if (!isEnabled) return;
    if (onClick) {
        onClick();
        return;
    }
    if (GameObject* t = target.Get(); t && !methodName.empty()) t->SendMessage(methodName, argument);
}

GameObject* CreateUIRoot(const std::string& name) {
    GameObject* root = GameObject::Create(name);
    // Makes PixelsPerUnit local units equal one world unit, so children are laid out in design
    // pixels.
    root->transform().localScale = {1 / Engine::PixelsPerUnit, 1 / Engine::PixelsPerUnit, 1};
    return root;
}

void RenderWidgets(Engine& e, Renderer& r) {
    const Camera& cam = Camera::Main();
    // Kept between frames: gathering allocates nothing once it has grown.
    struct Item {
        Widget* w;
        int queue, layer, order;
        long long creation;
        size_t seq;  // gathering order: a total order, so std::sort (no buffer) is stable
    };
    // Shared by all calls, so a widget's Draw must not call this function again: that would
    // rebuild the lists being walked.
    static std::vector<Item> items;
    static std::vector<Widget*> ws;
    items.clear();
    ws.clear();
    for (auto& obj : e.In().objects) {
        GameObject* o = obj.get();
        if (!o || !o->ActiveInHierarchy() || o->IsDestroying()) continue;
        // The depth test runs once per object, and only after an enabled widget is found, since
        // the world position has to be worked out for it.
        bool clipped = false, tested = false;
        for (auto& b : o->Behaviours()) {
            auto* w = dynamic_cast<Widget*>(b.get());
            if (!w || !w->Enabled()) continue;
            if (!tested) {
                tested = true;
                clipped = cam.Clips(o->transform().Position().z);
            }
            if (clipped) break;
            items.push_back({w, w->RenderQueue(), w->SortingLayerIndex(), w->SortingOrder(), o->CreationOrder(), items.size()});
        }
    }
    // Later in this order means drawn on top: queue, then layer, then order, then the newer
    // object.
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        if (a.creation != b.creation) return a.creation < b.creation;
        return a.seq < b.seq;
    });
    for (auto& it : items) ws.push_back(it.w);
    // The topmost widget that paints the whole view opaquely (a full-screen panel's backing)
    // hides everything drawn before it: drawing starts there.
    size_t first = 0;
    const Rect view = cam.PixelRect();
    // Counts down from the last widget and stops cleanly at zero or on an empty list; without a
    // full cover, first stays 0.
    for (size_t k = ws.size(); k-- > 0;) {
        if (ws[k]->CoversOpaquely(view)) {
            first = k;
            break;
        }
    }
    // What a large widget later in the order paints opaquely is left out of the ones before it:
    // each gets the largest such area among the widgets after it.
    static std::vector<std::optional<Rect>> holes;
    holes.assign(ws.size(), std::nullopt);
    std::optional<Rect> cover;
    // From the top down, each widget takes the cover found so far before offering its own area, so
    // it is never cut by itself. One rectangle is kept, not a union, and widgets before first are
    // left out as they are not drawn.
    for (size_t k = ws.size(); k-- > first;) {
        holes[k] = cover;
        if (auto a = ws[k]->OpaqueArea(); a && (!cover || a->width * a->height > cover->width * cover->height)) cover = a;
    }
    // Widgets under a clipping panel draw only inside its region.
    const Panel* clip = nullptr;
    for (size_t k = first; k < ws.size(); ++k) {
        Widget* w = ws[k];
        r.SetHole(holes[k] ? &*holes[k] : nullptr);
        const Panel* p = Panel::ClipperOf(w->gameObject());
        // Neighbours in the order often share a panel, so the clip is set only when the panel
        // changes.
        if (p != clip) {
            clip = p;
            Rect cr = p ? p->ScreenClip() : Rect{};
            r.SetClipRect(p ? &cr : nullptr);
        }
        w->Draw(r);
    }
    // Both limits are lifted at the end, or they would cut whatever is drawn next with this
    // renderer.
    r.SetHole(nullptr);
    if (clip) r.SetClipRect(nullptr);
}

// Gives the hit object with the greatest depth, the newest one on a tie, or null when nothing is
// hit.
GameObject* FindPointerTarget(Engine& e, float px, float py) {
    // The bars around the viewport show nothing, so they hold nothing to hit.
    if (!Camera::Main().PixelRect().Contains(px, py)) return nullptr;
    GameObject* best = nullptr;
    int bestDepth = 0;
    long long bestOrder = 0;
    // The engine's collider list, not every object: the pond holds far more objects than colliders.
    // The winner depends on depth and creation order only, never on the walking order.
    for (Collider* c : e.In().colliders) {
        GameObject* o = c->gameObject();
        if (!c->Enabled() || !o->ActiveInHierarchy() || o->IsDestroying()) continue;
        // One that could not beat the current best needs no rectangle.
        const int d = c->HitDepth();
        // With a best of depth 5 and creation order 40, a collider of depth 5 and order 30 is
        // passed over here.
        if (best && (d < bestDepth || (d == bestDepth && o->CreationOrder() < bestOrder))) continue;
        if (!c->ScreenRect().Contains(px, py)) continue;
        // An object answers through its first collider only.
        if (o->GetComponent<Collider>() != c) continue;
        // The part of an object that its panel hides does not take the pointer.
        if (const Panel* p = Panel::ClipperOf(o); p && !p->ScreenClip().Contains(px, py)) continue;
        if (!best || d > bestDepth || (d == bestDepth && o->CreationOrder() > bestOrder)) {
            best = o;
            bestDepth = d;
            bestOrder = o->CreationOrder();
        }
    }
    return best;
}

} // namespace Platform
