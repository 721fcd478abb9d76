/*
 * Runs material rendering on the CPU, with shaders and draw kernels found by name in two
 * process-wide tables. Graphics::Blit looks up a shader kernel and runs it into a RenderTexture;
 * MeshRenderer::Draw looks up a draw kernel and otherwise falls back to a tinted texture or a
 * plain fill. Kernels must therefore be registered before the first blit or draw that names them.
 * The particle code splits its work: ParticleSystem moves and emits in OnFrame, and its renderer
 * reads that list in Draw.
 */
#include "platform/Material.h"

#include <algorithm>
#include <cmath>

#include "platform/Camera.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/Log.h"

namespace Platform {
namespace {
int gLiveCopies = 0;

// Held inside a function so the table exists at its first use, even when a static initializer in
// another source file registers a kernel.
std::map<std::string, ShaderKernel>& Shaders() {
    static std::map<std::string, ShaderKernel> m;
    return m;
}

std::map<std::string, MeshRenderer::DrawKernel>& DrawKernels() {
    static std::map<std::string, MeshRenderer::DrawKernel> m;
    return m;
}

std::vector<std::string>& Layers() {
    static std::vector<std::string> v{"Default"};
    return v;
}
} // namespace

// Negative sizes give an empty value buffer instead of a huge one. The active span starts as the
// whole texture, so a kernel that never narrows it still keeps the rule that values outside it are
// zero.
RenderTexture::RenderTexture(int width, int height, int depthBits)
    : Texture(width, height), depth(depthBits), values(static_cast<size_t>(std::max(0, width)) * std::max(0, height), 0.0f) {
    wrapMode = TextureWrapMode::Clamp;
    active = {0, 0, std::max(0, width), std::max(0, height)};
}

float RenderTexture::At(int x, int y) const {
    const int w = Width(), h = Height();
    if (w <= 0 || h <= 0) return 0;
    // With a width of 4, x = -3 reads column 0 and x = 9 reads column 3.
    x = std::clamp(x, 0, w - 1);
    y = std::clamp(y, 0, h - 1);
    return values[static_cast<size_t>(y) * w + x];
}

void Shader::Register(const std::string& name, ShaderKernel kernel) { Shaders()[name] = std::move(kernel); }

// The pointer leads into the map, so registering the same name again replaces the kernel behind
// it.
const ShaderKernel* Shader::Find(const std::string& name) {
    auto it = Shaders().find(name);
    return it == Shaders().end() ? nullptr : &it->second;
}

Material::Material(std::string shaderName) : shader(std::move(shaderName)) {}

// Textures are shared with the original, while colour, floats and the slot table become separate.
// A copy of a copy is counted too.
Material::Material(const Material& o)
    : name(o.name), shader(o.shader), color(o.color), renderQueue(o.renderQueue), floats(o.floats), slots_(o.slots_),
      copy_(true) {
    ++gLiveCopies;
}

Material::~Material() {
    if (copy_) --gLiveCopies;
}

int Material::LiveCopies() { return gLiveCopies; }

void Material::SetTexture(const std::string& slot, std::shared_ptr<Texture> texture) { slots_[slot] = std::move(texture); }

std::shared_ptr<Texture> Material::GetTexture(const std::string& slot) const {
    auto it = slots_.find(slot);
    return it == slots_.end() ? nullptr : it->second;
}

float Material::GetFloat(const std::string& key, float fallback) const {
    auto it = floats.find(key);
    return it == floats.end() ? fallback : it->second;
}

// An unknown shader returns before the material or target is changed. After a successful blit the
// source stays in the material's main texture slot, which keeps it alive.
bool Graphics::Blit(const std::shared_ptr<Texture>& source, RenderTexture& target, Material& material) {
    const ShaderKernel* k = Shader::Find(material.shader);
    if (!k) {
        Log::Warning("render: no shader named " + material.shader);
        return false;
    }
    material.SetMainTexture(source);
    (*k)(material, source.get(), target);
    target.Touch();
    return true;
}

void SortingLayer::SetLayers(const std::vector<std::string>& names) {
    Layers() = names;
    // {"Back", "Front"} becomes Default, Back, Front, so Back has index 1. Index relies on Default
    // being present for its fallback.
    if (std::find(Layers().begin(), Layers().end(), "Default") == Layers().end()) Layers().insert(Layers().begin(), "Default");
}

int SortingLayer::Index(const std::string& name) {
    const auto& v = Layers();
    auto it = std::find(v.begin(), v.end(), name);
    if (it == v.end()) it = std::find(v.begin(), v.end(), "Default");
    return static_cast<int>(it - v.begin());
}

// ---- renderers ----

Material* MeshRenderer::material() {
    // Copied once: later changes to sharedMaterial don't reach the copy, and drawing uses the copy
    // until it is destroyed. Null when there is no shared material.
    if (!materialCopy_ && sharedMaterial) materialCopy_ = std::make_unique<Material>(*sharedMaterial);
    return materialCopy_.get();
}

void MeshRenderer::DestroyMaterialCopies() { materialCopy_.reset(); }

int MeshRenderer::RenderQueue() const {
    const Material* m = DrawnMaterial();
    return m ? m->renderQueue : Widget::RenderQueue();
}

void MeshRenderer::RegisterDrawKernel(const std::string& shader, DrawKernel kernel) {
    DrawKernels()[shader] = std::move(kernel);
}

void MeshRenderer::Draw(Renderer& r) {
    const Material* m = DrawnMaterial();
    if (!m) return;
    const Rect rect = ScreenRect();
    // Alphas multiply: a material alpha of 0.5 under a final alpha of 0.5 draws at 0.25.
    const Color tint{m->color.r * color.r, m->color.g * color.g, m->color.b * color.b, m->color.a * FinalAlpha()};
    if (tint.a <= 0 || rect.width <= 0 || rect.height <= 0) return;
    auto dk = DrawKernels().find(m->shader);
    if (dk != DrawKernels().end()) {
        if (!shaded_) shaded_ = std::make_unique<Texture>(1, 1);
        const Rect part = dk->second(*m, *shaded_, rect);
        if (part.width <= 0 || part.height <= 0) return;
        // Measured after the kernel has run, since it is handed the texture to change. A 100-wide
        // picture on a 200-wide rect gives sx = 2, so a part at x = 10, 20 wide, lands 20 in and
        // 40 wide.
        const float sx = rect.width / static_cast<float>(shaded_->Width()), sy = rect.height / static_cast<float>(shaded_->Height());
        r.DrawTextureRegion(*shaded_, part, {rect.x + part.x * sx, rect.y + part.y * sy, part.width * sx, part.height * sy},
                            tint, false, false, 0);
        return;
    }
    if (auto t = m->mainTexture()) r.DrawTexture(*t, rect, tint);
    else r.FillRect(rect, tint);
}

void ParticleSystem::OnCreated() {
    if (!gameObject()->GetComponent<ParticleSystemRenderer>()) gameObject()->AddComponent<ParticleSystemRenderer>();
}

void ParticleSystem::OnFrame() {
    const float dt = Time::DeltaTime();
    for (auto& p : particles_) {
        p.age += dt;
        // Velocity changes before position, so this frame's gravity already counts in this frame's
        // move.
        p.vel.y -= gravity * dt;
        p.pos.x += p.vel.x * dt;
        p.pos.y += p.vel.y * dt;
    }
    std::erase_if(particles_, [this](const Particle& p) { return p.age >= lifetime; });
    // Fractions carry over: 10 per second at 0.016 s adds 0.16, so the first particle comes on the
    // seventh frame.
    due_ += rate * dt;
    while (due_ >= 1) {
        due_ -= 1;
        // A full system still uses up what is due, so no burst follows when room appears.
        if (static_cast<int>(particles_.size()) >= maxParticles) continue;
        const float a = (90 + Random::Range(-spread, spread)) * 3.14159265f / 180.0f;
        particles_.push_back({{0, 0}, {std::cos(a) * speed, std::sin(a) * speed}, 0});
    }
}

void ParticleSystemRenderer::Draw(Renderer& r) {
    auto* ps = gameObject()->GetComponent<ParticleSystem>();
    if (!ps) return;
    const Camera& cam = Camera::Main();
    const Transform& t = transform();
    const Vector3 s = t.LossyScale();
    const float k = cam.PixelsPerUnit();
    const float alpha = FinalAlpha();
    for (const auto& p : ps->Particles()) {
        const Vector2 c = cam.WorldToScreenPoint(t.TransformPoint({p.pos.x, p.pos.y, 0}));
        // Fades linearly: age 0.75 of a 1.5 s lifetime gives 0.5. The floor of 0.001 keeps a zero
        // lifetime from dividing by zero.
        const float life = 1 - p.age / std::max(0.001f, ps->lifetime);
        const float d = ps->size * std::fabs(s.y) * k;
        r.FillEllipse({c.x - d / 2, c.y - d / 2, d, d}, ps->color.WithAlpha(ps->color.a * life * alpha * color.a));
    }
}

} // namespace Platform
