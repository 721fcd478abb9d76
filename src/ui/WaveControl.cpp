#include "ui/WaveControl.h"

#include <algorithm>
#include <cmath>

#include "platform/Camera.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/Pointer.h"

using namespace Platform;

void RegisterWaterShaders() {
    static bool done = false;
    if (done) return;
    done = true;
    // new = (sum of the 4 neighbours of the last frame / 2 - the frame before) * damping + drops
    Shader::Register("Morva/Ripple", [](const Material& m, const Texture*, RenderTexture& out) {
        auto p1 = std::dynamic_pointer_cast<RenderTexture>(m.GetTexture("_prev_1"));
        auto p2 = std::dynamic_pointer_cast<RenderTexture>(m.GetTexture("_prev_2"));
        if (!p1 || !p2) return;
        const int w = out.Width(), h = out.Height();
        if (p1->Width() != w || p2->Width() != w || p1->Height() != h || p2->Height() != h) return;
        const float damping = m.GetFloat("_damping", 0.985f);
        // Only the columns the viewport shows are simulated; the last of them is an edge like the first.
        const int used = std::clamp(static_cast<int>(m.GetFloat("_usedWidth", static_cast<float>(w))), 1, w);
        const float* a = p1->values.data();
        const float* b = p2->values.data();
        float* o = out.values.data();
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
        // Clear what the target held outside the new region.
        const Span old = out.active;
        for (int y = std::max(0, old.y0); y < std::min(h, old.y1); ++y) {
            float* dst = o + static_cast<size_t>(y) * w;
            if (r.Empty() || y < r.y0 || y >= r.y1) {
                std::fill(dst + std::max(0, old.x0), dst + std::min(w, old.x1), 0.0f);
            } else {
                if (old.x0 < r.x0) std::fill(dst + std::max(0, old.x0), dst + r.x0, 0.0f);
                if (old.x1 > r.x1) std::fill(dst + r.x1, dst + std::min(w, old.x1), 0.0f);
            }
        }
        Span tight{w, h, 0, 0};
        auto mark = [&tight](int x0, int x1, int y) {
            tight.x0 = std::min(tight.x0, x0);
            tight.x1 = std::max(tight.x1, x1);
            tight.y0 = std::min(tight.y0, y);
            tight.y1 = std::max(tight.y1, y + 1);
        };
        // One cell; `left` and `right` already clamped to the shown columns.
        auto cell = [damping](float left, float right, float up, float down, float prev) {
            const float v = ((left + right + up + down) * 0.5f - prev) * damping;
            return std::fabs(v) < 1e-4f ? 0.0f : v;  // settled water is exactly flat
        };
        for (int y = r.y0; y < r.y1 && r.x0 < r.x1; ++y) {
            const float* up = a + static_cast<size_t>(std::max(0, y - 1)) * w;
            const float* row = a + static_cast<size_t>(y) * w;
            const float* down = a + static_cast<size_t>(std::min(h - 1, y + 1)) * w;
            const float* prev = b + static_cast<size_t>(y) * w;
            float* dst = o + static_cast<size_t>(y) * w;
            // The edge columns clamp; the ones between run branch-free, so the loop vectorises.
            const int from = std::max(r.x0, 1), to = std::min(r.x1, used - 1);
            if (r.x0 == 0) dst[0] = cell(row[0], row[used > 1 ? 1 : 0], up[0], down[0], prev[0]);
            for (int x = from; x < to; ++x) dst[x] = cell(row[x - 1], row[x + 1], up[x], down[x], prev[x]);
            if (r.x1 == used && used > 1) {
                const int x = used - 1;
                dst[x] = cell(row[x - 1], row[x], up[x], down[x], prev[x]);
            }
            int first = r.x0, last = r.x1;
            while (first < last && dst[first] == 0.0f) ++first;
            while (last > first && dst[last - 1] == 0.0f) --last;
            if (first < last) mark(first, last, y);
        }
        // Drops: the input's alpha raises the water under it.
        // An input last seen without a drop, and unchanged since, is not read again.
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
                    if (x1 <= x0) continue;
                    for (int y = y0; y < y1; ++y) {
                        for (int x = x0; x < x1; ++x) o[static_cast<size_t>(y) * w + x] += v;
                        mark(x0, x1, y);
                    }
                }
            seenClear = any ? nullptr : in.get();
            seenVersion = in->Version();
        }
        out.active = tight.Empty() ? Span{} : tight;
    });
    // Slope toward the light (top left) brightens, away from it shades; flat water draws nothing.
    MeshRenderer::RegisterDrawKernel("Morva/WaterSurface", [](const Material& m, Texture& out, const Rect& screen) {
        auto hf = std::dynamic_pointer_cast<RenderTexture>(m.mainTexture());
        // Half the screen's resolution is plenty for soft rings, and a quarter of the work.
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
            int x0 = 0, y0 = 0, x1 = -1, y1 = -1;  // inclusive
        };
        static Left left;
        if (left.picture == &out && left.version == out.Version()) {
            for (int y = left.y0; y <= left.y1; ++y)
                std::fill(px.begin() + static_cast<std::ptrdiff_t>(y) * ow + left.x0,
                          px.begin() + static_cast<std::ptrdiff_t>(y) * ow + left.x1 + 1, 0u);
        } else {
            std::fill(px.begin(), px.end(), 0u);
        }
        out.Touch();
        auto leave = [&out](int x0, int y0, int x1, int y1) {
            left = {&out, out.Version(), x0, y0, x1, y1};
        };
        if (!hf || hf->Width() == 0 || hf->active.Empty()) {
            leave(0, 0, -1, -1);
            return Rect{};
        }
        const float gain = m.GetFloat("_shine", 0.9f);
        const int w = hf->Width(), h = hf->Height();
        const float* v0 = hf->values.data();
        // Column lookups once per call; rows clamp at the edges like the buffer.
        static std::vector<int> xl, xr;
        xl.resize(static_cast<size_t>(ow));
        xr.resize(static_cast<size_t>(ow));
        // Square cells: the screen's height spans the buffer's height, its width a matching part.
        const int usedW = std::clamp(static_cast<int>(static_cast<float>(h) * screen.width / std::max(1.0f, screen.height)), 1, w);
        static std::vector<int> xs;
        xs.resize(static_cast<size_t>(ow));
        for (int x = 0; x < ow; ++x) {
            const int sx = x * usedW / ow;
            xs[static_cast<size_t>(x)] = sx;
            xl[static_cast<size_t>(x)] = std::max(0, sx - 2);
            xr[static_cast<size_t>(x)] = std::min(w - 1, sx + 2);
        }
        int x0 = ow, y0 = oh, x1 = -1, y1 = -1;
        // Flat water shades nothing: only the screen pixels whose samples reach a moving cell.
        const RenderTexture::Span& act = hf->active;
        int fromX = ow, toX = 0;
        for (int x = 0; x < ow; ++x)
            if (xr[static_cast<size_t>(x)] >= act.x0 && xl[static_cast<size_t>(x)] < act.x1) {
                fromX = std::min(fromX, x);
                toX = x + 1;
            }
        // Per row: the slope at every buffer column the samples use (one branch-free pass), the
        // samples picked from it, then their shade (branch-free too).
        static std::vector<float> slopes, picked;
        slopes.resize(static_cast<size_t>(w));
        picked.resize(static_cast<size_t>(ow));
        const int c0 = fromX < toX ? xs[static_cast<size_t>(fromX)] : 0;
        const int c1 = fromX < toX ? xs[static_cast<size_t>(toX - 1)] + 1 : 0;
        float* sl = slopes.data();
        for (int y = 0; y < oh && fromX < toX; ++y) {
            const int sy = y * h / oh;
            if (sy + 2 < act.y0 || sy - 2 >= act.y1) continue;
            const float* row = v0 + static_cast<size_t>(sy) * w;
            const float* up = v0 + static_cast<size_t>(std::max(0, sy - 2)) * w;
            const float* down = v0 + static_cast<size_t>(std::min(h - 1, sy + 2)) * w;
            auto clamped = [&](int c) { return (row[std::min(w - 1, c + 2)] - row[std::max(0, c - 2)]) + (down[c] - up[c]); };
            int c = c0;
            for (; c < std::min(c1, 2); ++c) sl[c] = clamped(c);
            for (const int mid = std::min(c1, w - 2); c < mid; ++c) sl[c] = (row[c + 2] - row[c - 2]) + (down[c] - up[c]);
            for (; c < c1; ++c) sl[c] = clamped(c);
            for (int x = fromX; x < toX; ++x) picked[static_cast<size_t>(x)] = sl[xs[static_cast<size_t>(x)]];
            std::uint32_t* dst = px.data() + static_cast<size_t>(y) * ow;
            for (int x = fromX; x < toX; ++x) {
                // Clamped to [-1, 1]; masks instead of branches, so the loop vectorises.
                float v = -picked[static_cast<size_t>(x)] * gain;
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
            if (first < last) {
                x0 = std::min(x0, first);
                x1 = std::max(x1, last - 1);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
        }
        out.Touch();
        leave(x0, y0, x1, y1);
        if (x1 < x0) return Rect{};
        return Rect{static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0 + 1),
                    static_cast<float>(y1 - y0 + 1)};
    });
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
    Graphics::Blit(buffers[(c + 2) % 3], *buffers[c], *myMaterial);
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
