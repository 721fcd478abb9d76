#include "ui/WaveControl.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include "platform/Camera.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/Pointer.h"
#include "platform/Workers.h"

using namespace Platform;

namespace {

// How the water's look samples a height field of w x h onto a picture of ow x oh.
struct ShadeGeometry {
    int ow = 0, oh = 0, usedW = 0, w = 0, h = 0;
    float gain = 0;
    bool operator==(const ShadeGeometry&) const = default;
};

// The buffer column each picture column samples, and the reach of its samples (edges clamped).
struct Columns {
    ShadeGeometry g;
    std::vector<int> xs, xl, xr;
    void For(const ShadeGeometry& to) {
        if (to == g && xs.size() == static_cast<size_t>(to.ow)) return;
        g = to;
        xs.resize(static_cast<size_t>(g.ow));
        xl.resize(static_cast<size_t>(g.ow));
        xr.resize(static_cast<size_t>(g.ow));
        for (int x = 0; x < g.ow; ++x) {
            const int sx = x * g.usedW / g.ow;
            xs[static_cast<size_t>(x)] = sx;
            xl[static_cast<size_t>(x)] = std::max(0, sx - 2);
            xr[static_cast<size_t>(x)] = std::min(g.w - 1, sx + 2);
        }
    }
    // The picture columns [from, to) whose samples reach buffer columns [lo, hi).
    std::pair<int, int> Reaching(int lo, int hi) const {
        if (lo >= hi) return {0, 0};
        const int from = static_cast<int>(std::partition_point(xr.begin(), xr.end(), [lo](int v) { return v < lo; }) - xr.begin());
        const int to = static_cast<int>(std::partition_point(xl.begin(), xl.end(), [hi](int v) { return v < hi; }) - xl.begin());
        return {from, std::max(from, to)};
    }
};

// Slope toward the light (top left) brightens, away from it shades; flat water is clear.
// One picture row over columns [fromX, toX): the slope at every buffer column the samples use (one
// branch-free pass), the samples picked from it, then their shade (branch-free too). Returns the
// row's non-clear columns [first, last).
std::pair<int, int> ShadeRow(const float* v0, const Columns& cols, int y, int fromX, int toX, std::uint32_t* dst) {
    const ShadeGeometry& g = cols.g;
    const int w = g.w, h = g.h;
    thread_local std::vector<float> slopes, picked;
    slopes.resize(static_cast<size_t>(w));
    picked.resize(static_cast<size_t>(g.ow));
    const int* xs = cols.xs.data();
    const int sy = y * h / g.oh;
    const float* row = v0 + static_cast<size_t>(sy) * w;
    const float* up = v0 + static_cast<size_t>(std::max(0, sy - 2)) * w;
    const float* down = v0 + static_cast<size_t>(std::min(h - 1, sy + 2)) * w;
    auto clamped = [&](int c) { return (row[std::min(w - 1, c + 2)] - row[std::max(0, c - 2)]) + (down[c] - up[c]); };
    float* sl = slopes.data();
    const int c0 = xs[fromX], c1 = xs[toX - 1] + 1;
    int c = c0;
    for (; c < std::min(c1, 2); ++c) sl[c] = clamped(c);
    for (const int mid = std::min(c1, w - 2); c < mid; ++c) sl[c] = (row[c + 2] - row[c - 2]) + (down[c] - up[c]);
    for (; c < c1; ++c) sl[c] = clamped(c);
    float* pk = picked.data();
    for (int x = fromX; x < toX; ++x) pk[x] = sl[xs[x]];
    const float gain = g.gain;
    for (int x = fromX; x < toX; ++x) {
        // Clamped to [-1, 1]; masks instead of branches, so the loop vectorises.
        float v = -pk[x] * gain;
        v = v < -1.0f ? -1.0f : v;
        v = v > 1.0f ? 1.0f : v;
        const std::uint32_t light = (static_cast<std::uint32_t>(static_cast<int>(v * 200)) << 24) | 0xFFFFFF;
        const std::uint32_t shade = (static_cast<std::uint32_t>(static_cast<int>(-v * 140)) << 24) | 0x0B2A4A;
        const std::uint32_t isLight = v > 0.01f ? ~0u : 0u, isShade = v < -0.01f ? ~0u : 0u;
        dst[x] = (light & isLight) | (shade & isShade);
    }
    int first = fromX, last = toX;
    while (first < last && dst[first] == 0) ++first;
    while (last > first && dst[last - 1] == 0) --last;
    return {first, last};
}

// Inclusive bounds of a picture's non-clear pixels (x1 < x0: none).
struct Box {
    int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
    bool Empty() const { return x1 < x0; }
    void Add(int first, int last, int y) {
        if (first >= last) return;
        Merge({first, y, last - 1, y});
    }
    void Merge(const Box& o) {
        if (o.Empty()) return;
        if (Empty()) {
            *this = o;
            return;
        }
        x0 = std::min(x0, o.x0);
        x1 = std::max(x1, o.x1);
        y0 = std::min(y0, o.y0);
        y1 = std::max(y1, o.y1);
    }
};

// The water's look shaded by the step itself, while the rows it has just computed are still in
// the cache: the draw then only takes the finished picture. The draw records the geometry it
// shades with, the step shades with the last one recorded, and the draw takes the picture only
// for the very buffer (and version) the step left it for, with an unchanged geometry.
struct StepPicture {
    bool known = false;  // the draw has recorded `geometry`
    ShadeGeometry geometry;
    const RenderTexture* wanted = nullptr;  // the buffer the next step shades (set around its blit)
    const RenderTexture* of = nullptr;      // the buffer `pixels` shows, and its version once stamped
    unsigned long long version = 0;
    bool ready = false;
    std::vector<std::uint32_t> pixels;  // geometry.ow x geometry.oh
    Box filled;                         // what `pixels` holds
    Box dirty;                          // what is not clear in `pixels` before the step shades again
};
StepPicture& Picture() {
    static StepPicture p;
    return p;
}

// new = (sum of the 4 neighbours of the last frame / 2 - the frame before) * damping + drops
void RippleKernel(const Material& m, const Texture*, RenderTexture& out) {
    auto p1 = std::dynamic_pointer_cast<RenderTexture>(m.GetTexture("_prev_1"));
    auto p2 = std::dynamic_pointer_cast<RenderTexture>(m.GetTexture("_prev_2"));
    if (!p1 || !p2) return;
    const int w = out.Width(), h = out.Height();
    if (p1->Width() != w || p2->Width() != w || p1->Height() != h || p2->Height() != h) return;
    const float damping = m.GetFloat("_damping", 0.985f);
    // Only the columns the viewport shows are simulated; the last of them is an edge like the first.
    const int used = std::clamp(static_cast<int>(m.GetFloat("_usedWidth", static_cast<float>(w))), 1, w);
    // Each cell of the frame before is read only for the same new cell, and that frame is not
    // needed after this step (it is the next target): the new frame is computed over it, in
    // place, and handed to the target by swapping their storage. Moving less memory is what makes
    // the step cheaper. Buffers that are not three distinct ones take the plain way.
    const bool inPlace = p1.get() != p2.get() && p1.get() != &out && p2.get() != &out;
    const float* a = p1->values.data();
    const float* b = p2->values.data();
    float* o = inPlace ? p2->values.data() : out.values.data();
    using Span = RenderTexture::Span;
    // Still water stays zero: only cells next to moving ones (or moving themselves) can change.
    const Span& s1 = p1->active;
    const Span& s2 = p2->active;
    Span r{w, h, 0, 0};
    auto grow = [&r](const Span& s, int by) {
        if (s.Empty()) return;
        r.x0 = std::min(r.x0, s.x0 - by);
        r.y0 = std::min(r.y0, s.y0 - by);
        r.x1 = std::max(r.x1, s.x1 + by);
        r.y1 = std::max(r.y1, s.y1 + by);
    };
    grow(s1, 1);
    grow(s2, 0);
    r = {std::max(0, r.x0), std::max(0, r.y0), std::min(used, r.x1), std::min(h, r.y1)};
    // Clear what the target held outside the new region (the frame before lies inside it).
    const Span old = inPlace ? p2->active : out.active;
    for (int y = std::max(0, old.y0); y < std::min(h, old.y1); ++y) {
        float* dst = o + static_cast<size_t>(y) * w;
        if (r.Empty() || y < r.y0 || y >= r.y1) {
            std::fill(dst + std::max(0, old.x0), dst + std::min(w, old.x1), 0.0f);
        } else {
            if (old.x0 < r.x0) std::fill(dst + std::max(0, old.x0), dst + r.x0, 0.0f);
            if (old.x1 > r.x1) std::fill(dst + r.x1, dst + std::min(w, old.x1), 0.0f);
        }
    }
    // Drops: the input's alpha raises the water under it, each input pixel a block of cells.
    // An input last seen without a drop, and unchanged since, is not read again.
    struct Drop {
        int x0, x1, y0, y1;
        float v;
    };
    static std::vector<Drop> drops;
    drops.clear();
    static const Texture* seenClear = nullptr;
    static unsigned long long seenVersion = 0;
    if (auto in = m.GetTexture("_draw"); in && in->Width() > 0 && in->Height() > 0 &&
                                         !(in.get() == seenClear && in->Version() == seenVersion)) {
        bool any = false;
        const float strength = m.GetFloat("_strength", 6.0f);
        const int iw = in->Width(), ih = in->Height();
        const auto& px = in->Pixels();
        for (int iy = 0; iy < ih; ++iy)
            for (int ix = 0; ix < iw; ++ix) {
                const std::uint32_t alpha = px[static_cast<size_t>(iy) * iw + ix] >> 24;
                if (!alpha) continue;
                any = true;
                const float v = strength * static_cast<float>(alpha) / 255.0f;
                const int x0 = ix * w / iw, x1 = std::min(used, (ix + 1) * w / iw), y0 = iy * h / ih, y1 = (iy + 1) * h / ih;
                if (x1 > x0 && y1 > y0) drops.push_back({x0, x1, y0, y1, v});
            }
        seenClear = any ? nullptr : in.get();
        seenVersion = in->Version();
    }
    // The look, shaded along: each picture row as soon as the rows it samples are final.
    StepPicture& pic = Picture();
    const bool shade = pic.known && pic.wanted == &out && pic.geometry.w == w && pic.geometry.h == h;
    static Columns cols;
    static std::vector<int> rowLo, rowHi;  // each final row's non-zero columns (a cover)
    static std::vector<char> shaded;       // the picture rows this step has shaded
    const ShadeGeometry& g = pic.geometry;
    if (shade) {
        cols.For(g);
        rowLo.assign(static_cast<size_t>(h), w);
        rowHi.assign(static_cast<size_t>(h), 0);
        shaded.assign(static_cast<size_t>(g.oh), 0);
        if (pic.pixels.size() != static_cast<size_t>(g.ow) * g.oh) {
            pic.pixels.assign(static_cast<size_t>(g.ow) * g.oh, 0u);
            pic.dirty = {};
        }
        pic.filled = {};
    }
    pic.of = nullptr;
    pic.ready = false;
    // One picture row, once every row it samples is final.
    auto shadeRow = [&](int py, Box& filled) {
        const int sy = py * h / g.oh;
        const int up = std::max(0, sy - 2), down = std::min(h - 1, sy + 2);
        std::uint32_t* dst = pic.pixels.data() + static_cast<size_t>(py) * g.ow;
        if (py >= pic.dirty.y0 && py <= pic.dirty.y1) std::fill(dst + pic.dirty.x0, dst + pic.dirty.x1 + 1, 0u);
        shaded[static_cast<size_t>(py)] = 1;
        int lo = w, hi = 0;
        for (int row : {up, sy, down})
            if (rowLo[static_cast<size_t>(row)] < rowHi[static_cast<size_t>(row)]) {
                lo = std::min(lo, rowLo[static_cast<size_t>(row)]);
                hi = std::max(hi, rowHi[static_cast<size_t>(row)]);
            }
        const auto [fromX, toX] = cols.Reaching(lo, hi);
        if (fromX >= toX) return;
        const auto [first, last] = ShadeRow(o, cols, py, fromX, toX, dst);
        filled.Add(first, last, py);
    };
    // One cell; `left` and `right` already clamped to the shown columns.
    auto cell = [damping](float left, float right, float up, float down, float prev) {
        const float v = ((left + right + up + down) * 0.5f - prev) * damping;
        return std::fabs(v) < 1e-4f ? 0.0f : v;  // settled water is exactly flat
    };
    // Rows outside the region and without drops stay zero.
    int yFrom = r.Empty() ? h : r.y0, yTo = r.Empty() ? 0 : r.y1;
    if (!drops.empty()) {
        yFrom = std::min(yFrom, drops.front().y0);
        yTo = std::max(yTo, drops.back().y1);
    }
    // Bands of rows are stepped side by side: each reads only the frame before and writes its own
    // rows. A band shades the picture rows that sample its rows alone (rows outside the moving
    // region are final from the start); the few that straddle two bands are shaded afterwards.
    std::mutex merge;
    Span tight{w, h, 0, 0};
    Box filled;
    auto band = [&](int b0, int b1) {
        Span near{w, h, 0, 0};
        Box seen;
        auto mark = [&near](int x0, int x1, int y) {
            near.x0 = std::min(near.x0, x0);
            near.x1 = std::max(near.x1, x1);
            near.y0 = std::min(near.y0, y);
            near.y1 = std::max(near.y1, y + 1);
        };
        // This band's own picture rows: every row they sample lies in [lowest, highest).
        const int lowest = b0 == yFrom ? 0 : b0, highest = b1 == yTo ? h : b1;
        int py = 0;
        if (shade) {
            py = std::max(0, (lowest + 2) * g.oh / h - 1);
            while (py < g.oh && std::max(0, py * h / g.oh - 2) < lowest) ++py;
        }
        auto shadeUpTo = [&](int k) {
            for (; py < g.oh; ++py) {
                const int down = std::min(h - 1, py * h / g.oh + 2);
                if (down > k || down >= highest) return;
                shadeRow(py, seen);
            }
        };
        if (shade) shadeUpTo(b0 - 1);
        size_t nextDrop = 0;
        for (int y = b0; y < b1; ++y) {
            float* dst = o + static_cast<size_t>(y) * w;
            int lo = w, hi = 0;
            if (y >= r.y0 && y < r.y1 && r.x0 < r.x1) {
                const float* up = a + static_cast<size_t>(std::max(0, y - 1)) * w;
                const float* row = a + static_cast<size_t>(y) * w;
                const float* down = a + static_cast<size_t>(std::min(h - 1, y + 1)) * w;
                const float* prev = b + static_cast<size_t>(y) * w;
                // The edge columns clamp; the ones between run branch-free, so the loop vectorises.
                const int from = std::max(r.x0, 1), to = std::min(r.x1, used - 1);
                if (r.x0 == 0) dst[0] = cell(row[0], row[used > 1 ? 1 : 0], up[0], down[0], prev[0]);
                // In place, the cell is read through the pointer it is written through, so the
                // compiler sees no overlap to check for.
                if (inPlace)
                    for (int x = from; x < to; ++x) dst[x] = cell(row[x - 1], row[x + 1], up[x], down[x], dst[x]);
                else
                    for (int x = from; x < to; ++x) dst[x] = cell(row[x - 1], row[x + 1], up[x], down[x], prev[x]);
                if (r.x1 == used && used > 1) {
                    const int x = used - 1;
                    dst[x] = cell(row[x - 1], row[x], up[x], down[x], prev[x]);
                }
                int first = r.x0, last = r.x1;
                while (first < last && dst[first] == 0.0f) ++first;
                while (last > first && dst[last - 1] == 0.0f) --last;
                if (first < last) {
                    mark(first, last, y);
                    lo = first;
                    hi = last;
                }
            }
            // Drops are sorted by their rows, and those of one input row share them.
            while (nextDrop < drops.size() && drops[nextDrop].y1 <= y) ++nextDrop;
            for (size_t i = nextDrop; i < drops.size() && drops[i].y0 <= y; ++i) {
                const Drop& d = drops[i];
                for (int x = d.x0; x < d.x1; ++x) dst[x] += d.v;
                mark(d.x0, d.x1, y);
                lo = std::min(lo, d.x0);
                hi = std::max(hi, d.x1);
            }
            if (shade) {
                rowLo[static_cast<size_t>(y)] = lo;
                rowHi[static_cast<size_t>(y)] = hi;
                shadeUpTo(y);
            }
        }
        if (shade) shadeUpTo(h - 1);
        std::lock_guard lock(merge);
        if (!near.Empty()) {
            tight.x0 = std::min(tight.x0, near.x0);
            tight.x1 = std::max(tight.x1, near.x1);
            tight.y0 = std::min(tight.y0, near.y0);
            tight.y1 = std::max(tight.y1, near.y1);
        }
        filled.Merge(seen);
    };
    // Bands tall enough that few picture rows straddle two, and about two for each thread.
    const int rows = yTo - yFrom, threads = Workers::Threads();
    if (rows > 0) Workers::For(yFrom, yTo, std::max(64, (rows + 2 * threads - 1) / (2 * threads)), band);
    if (shade) {
        for (int py = 0; py < g.oh; ++py)
            if (!shaded[static_cast<size_t>(py)]) shadeRow(py, filled);
        pic.filled = filled;
        pic.dirty = pic.filled;
        pic.of = &out;
    }
    if (inPlace) {
        // The frame before now holds what the target held, which is cleared (once: it stays
        // flat from then on, as only the two newest frames are ever computed over).
        std::swap(out.values, p2->values);
        const Span was = out.active;
        for (int y = std::max(0, was.y0); y < std::min(h, was.y1); ++y)
            std::fill(p2->values.begin() + static_cast<std::ptrdiff_t>(y) * w + std::max(0, was.x0),
                      p2->values.begin() + static_cast<std::ptrdiff_t>(y) * w + std::min(w, was.x1), 0.0f);
        p2->active = {};
        p2->Touch();
    }
    out.active = tight.Empty() ? Span{} : tight;
}

// The water's look: a picture at half the screen's resolution (plenty for soft rings, and a
// quarter of the work), each pixel shaded from the height field's slope at its cell.
Rect WaterSurfaceKernel(const Material& m, Texture& out, const Rect& screen) {
    auto hf = std::dynamic_pointer_cast<RenderTexture>(m.mainTexture());
    const int ow = std::max(1, static_cast<int>(screen.width / 2)), oh = std::max(1, static_cast<int>(screen.height / 2));
    if (out.Width() != ow || out.Height() != oh) {
        out = Texture(ow, oh);
        out.filterMode = FilterMode::Bilinear;
    }
    auto& px = out.MutablePixels();
    // The picture as this left it (same texture, untouched since) is clear outside the part it
    // returned: only that part is cleared.
    struct Left {
        const Texture* picture = nullptr;
        unsigned long long version = 0;
        Box box;
    };
    static Left left;
    const bool leftKnown = left.picture == &out && left.version == out.Version();
    auto clearLeft = [&] {
        if (leftKnown) {
            for (int y = left.box.y0; y <= left.box.y1; ++y)
                std::fill(px.begin() + static_cast<std::ptrdiff_t>(y) * ow + left.box.x0,
                          px.begin() + static_cast<std::ptrdiff_t>(y) * ow + left.box.x1 + 1, 0u);
        } else {
            std::fill(px.begin(), px.end(), 0u);
        }
        out.Touch();
    };
    auto leave = [&out](const Box& box) -> Rect {
        left = {&out, out.Version(), box};
        if (box.Empty()) return Rect{};
        return Rect{static_cast<float>(box.x0), static_cast<float>(box.y0), static_cast<float>(box.x1 - box.x0 + 1),
                    static_cast<float>(box.y1 - box.y0 + 1)};
    };
    if (!hf || hf->Width() == 0 || hf->active.Empty()) {
        clearLeft();
        return leave({});
    }
    const int w = hf->Width(), h = hf->Height();
    // Square cells: the screen's height spans the buffer's height, its width a matching part.
    const int usedW = std::clamp(static_cast<int>(static_cast<float>(h) * screen.width / std::max(1.0f, screen.height)), 1, w);
    const ShadeGeometry g{ow, oh, usedW, w, h, m.GetFloat("_shine", 0.9f)};
    StepPicture& pic = Picture();
    pic.known = true;
    if (pic.ready && pic.of == hf.get() && pic.version == hf->Version() && pic.geometry == g &&
        pic.pixels.size() == px.size()) {
        // The step shaded this very buffer: take its picture; the old one goes back for the next step.
        std::swap(px, pic.pixels);
        pic.dirty = leftKnown ? left.box : Box{0, 0, ow - 1, oh - 1};
        pic.ready = false;
        pic.of = nullptr;
        out.Touch();
        return leave(pic.filled);
    }
    pic.geometry = g;
    clearLeft();
    static Columns cols;
    cols.For(g);
    // Flat water shades nothing: only the screen pixels whose samples reach a moving cell.
    const RenderTexture::Span& act = hf->active;
    const auto [fromX, toX] = cols.Reaching(act.x0, act.x1);
    Box box;
    for (int y = 0; y < oh && fromX < toX; ++y) {
        const int sy = y * h / oh;
        if (sy + 2 < act.y0 || sy - 2 >= act.y1) continue;
        const auto [first, last] = ShadeRow(hf->values.data(), cols, y, fromX, toX, px.data() + static_cast<size_t>(y) * ow);
        box.Add(first, last, y);
    }
    out.Touch();
    return leave(box);
}

} // namespace

void RegisterWaterShaders() {
    static bool done = false;
    if (done) return;
    done = true;
    Shader::Register("Morva/Ripple", RippleKernel);
    MeshRenderer::RegisterDrawKernel("Morva/WaterSurface", WaterSurfaceKernel);
}

void WaveControl::OnFirstFrame() {
    RegisterWaterShaders();
    if (myMaterial) myMaterial = std::make_shared<Material>(*myMaterial);
    for (auto& b : buffers) b = std::make_shared<RenderTexture>(BufferSize, BufferSize, 24);
    if (myMaterial) myMaterial->SetTexture("_draw", inputTex);
}

void WaveControl::OnFrame() {
    // The kernel is render-time work: frames nobody sees skip it.
    if (Engine::Exists() && !Engine::Current().DrawsThisFrame()) return;
    Step();
}

void WaveControl::Step() {
    if (!myMaterial || !buffers[0]) return;
    const int c = _currentTargetIdx;
    // The viewport shows the part of the square buffer that matches its shape.
    const Rect vp = Camera::Main().PixelRect();
    const float shown = vp.height > 0 && vp.width > 0 ? std::min(1.0f, vp.width / vp.height) : 1.0f;
    myMaterial->floats["_usedWidth"] = std::ceil(shown * static_cast<float>(BufferSize)) + 2;
    myMaterial->SetTexture("_prev_1", buffers[(c + 2) % 3]);
    myMaterial->SetTexture("_prev_2", buffers[(c + 1) % 3]);
    // The look is shaded along with this step, for the buffer about to be shown.
    StepPicture& pic = Picture();
    pic.wanted = targetRenderer && targetRenderer->gameObject()->ActiveInHierarchy() ? buffers[c].get() : nullptr;
    Graphics::Blit(buffers[(c + 2) % 3], *buffers[c], *myMaterial);
    pic.wanted = nullptr;
    if (pic.of == buffers[c].get()) {
        pic.version = buffers[c]->Version();
        pic.ready = true;
    }
    if (targetRenderer)
        if (Material* m = targetRenderer->material()) m->SetMainTexture(buffers[c]);
    _currentTargetIdx = (c + 1) % 3;
}

void WaveDrops::OnFirstFrame() { timer_ = Random::Range(intervalMin, intervalMax); }

void WaveDrops::OnFrame() {
    // A tap presses and releases within one frame, so the press is read, not the hold.
    const bool down = Pointer::Held() || Pointer::DownThisFrame();
    if (Pointer::DownThisFrame() || (down && !wasDown_)) {
        const Vector2 p = Pointer::ScreenPosition();
        const Rect vp = Camera::Main().PixelRect();
        if (vp.Contains(p.x, p.y) && vp.width > 0 && vp.height > 0) AddDrop((p.x - vp.x) / vp.width, (p.y - vp.y) / vp.height);
    }
    wasDown_ = down;
    timer_ -= Time::DeltaTime();
    if (timer_ <= 0) {
        timer_ = Random::Range(intervalMin, intervalMax);
        AddDrop(Random::Range(0.1f, 0.9f), Random::Range(0.35f, 0.95f));
    }
    if (!target || (Engine::Exists() && !Engine::Current().DrawsThisFrame())) return;
    // Keep only the newest few if nothing was drawn for a long time.
    if (pending_.size() > 8) pending_.erase(pending_.begin(), pending_.end() - 8);
    // Cleared unless it is still as this left it clear (so the kernel can tell it holds no drop).
    if (target.get() != cleared_ || target->Version() != clearedVersion_) target->Fill(Color::Clear());
    const int w = target->Width(), h = target->Height();
    // The water uses the part of its square buffer that matches the viewport's shape.
    const Rect vp = Camera::Main().PixelRect();
    const float used = vp.height > 0 ? std::min(1.0f, vp.width / vp.height) : 1.0f;
    for (const Vector2& d : pending_) {
        const int cx = static_cast<int>(d.x * used * static_cast<float>(w)), cy = static_cast<int>(d.y * static_cast<float>(h));
        for (int y = -radius; y <= radius; ++y)
            for (int x = -radius; x <= radius; ++x)
                if (const int r2 = x * x + y * y; r2 <= radius * radius)
                    target->SetPixel(cx + x, cy + y,
                                     Color::White().WithAlpha(1 - static_cast<float>(r2) / static_cast<float>(radius * radius + 1)));
    }
    if (pending_.empty()) {
        cleared_ = target.get();
        clearedVersion_ = target->Version();
    }
    pending_.clear();
}
