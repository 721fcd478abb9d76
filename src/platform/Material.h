#pragma once
// Rendering on the CPU: materials with named texture slots, render textures, shaders that are
// C++ kernels of ours, blits through them, and renderers that draw a material on a quad.
//
// A renderer's `sharedMaterial` is shared; asking for `material()` gives it a copy of its own,
// counted (Material::LiveCopies) until the renderer drops it (DestroyMaterialCopies, or its end).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Render.h"
#include "platform/Widgets.h"

namespace Platform {

class Material;

// A texture a kernel renders into: one float channel (a height field, a mask) beside the colour
// pixels of the base. No depth buffer: the scenes are 2D.
class RenderTexture : public Texture {
public:
    RenderTexture(int width, int height, int depthBits = 0);
    int depth = 0;
    std::vector<float> values;  // width x height, row 0 at the top
    // Every value outside this rectangle is zero (kernels that know narrow it, so still water costs nothing).
    struct Span {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // [x0, x1) x [y0, y1)
        bool Empty() const { return x1 <= x0 || y1 <= y0; }
    } active;
    // Clamped reads: outside the edge gives the edge.
    float At(int x, int y) const;
};

// out = kernel(material's slots, source); runs on the main loop.
using ShaderKernel = std::function<void(const Material& material, const Texture* source, RenderTexture& target)>;

class Shader {
public:
    static void Register(const std::string& name, ShaderKernel kernel);
    static const ShaderKernel* Find(const std::string& name);
};

class Material {
public:
    explicit Material(std::string shaderName = "");
    Material(const Material& other);  // a copy: counted while it lives
    Material& operator=(const Material&) = delete;
    ~Material();

    std::string name;
    std::string shader;
    Color color = Color::White();
    // Drawn in ascending queue order (2000 opaque geometry, 3000 transparent, 4000 overlays).
    int renderQueue = 3000;
    std::map<std::string, float> floats;

    void SetTexture(const std::string& slot, std::shared_ptr<Texture> texture);
    std::shared_ptr<Texture> GetTexture(const std::string& slot) const;
    std::shared_ptr<Texture> mainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(std::shared_ptr<Texture> t) { SetTexture("_MainTex", std::move(t)); }
    float GetFloat(const std::string& key, float fallback = 0) const;
    bool IsCopy() const { return copy_; }

    // Material copies alive now.
    static int LiveCopies();

private:
    std::map<std::string, std::shared_ptr<Texture>> slots_;
    bool copy_ = false;
};

class Graphics {
public:
    // Renders `source` through the material's shader into `target` ("_MainTex" = source).
    static bool Blit(const std::shared_ptr<Texture>& source, RenderTexture& target, Material& material);
};

// Sorting layers, drawn in this order; "Default" is always there.
class SortingLayer {
public:
    static void SetLayers(const std::vector<std::string>& namesInOrder);
    // The layer's place in the order; unknown names sort as "Default".
    static int Index(const std::string& name);
};

// Draws a quad of its size through its material: the shader named by the material as a draw step
// (see DrawKernel) or, without one, the material's main texture tinted by its colour.
class MeshRenderer : public Widget {
public:
    std::unique_ptr<Behaviour> CloneBehaviour() const override { return std::make_unique<MeshRenderer>(*this); }
    std::shared_ptr<Material> sharedMaterial;
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    // This renderer's own copy of its material, made on first use.
    Material* material();
    bool HasMaterialCopy() const { return materialCopy_ != nullptr; }
    // Frees this renderer's material copy now.
    void DestroyMaterialCopies();
    Material* DrawnMaterial() const { return materialCopy_ ? materialCopy_.get() : sharedMaterial.get(); }

    void Draw(Renderer& r) override;
    int RenderQueue() const override;
    int SortingLayerIndex() const override { return SortingLayer::Index(sortingLayerName); }
    int SortingOrder() const override { return sortingOrder; }

    // A material shader's draw step: shades the material into a picture stretched over
    // `screenRect`; returns the part of the picture that holds anything (only that is drawn).
    using DrawKernel = std::function<Rect(const Material&, Texture& out, const Rect& screenRect)>;
    static void RegisterDrawKernel(const std::string& shader, DrawKernel kernel);

    MeshRenderer() = default;
    // A clone shares the material, never the copy.
    MeshRenderer(const MeshRenderer& o)
        : Widget(o), sharedMaterial(o.sharedMaterial), sortingLayerName(o.sortingLayerName), sortingOrder(o.sortingOrder) {}

private:
    std::unique_ptr<Material> materialCopy_;
    std::unique_ptr<Texture> shaded_;
};

// A small particle emitter: particles rise from its point, fade and end; drawn by the
// ParticleSystemRenderer it adds to its object (sorting layer and order live there).
class ParticleSystem : public Behaviour {
public:
    std::unique_ptr<Behaviour> CloneBehaviour() const override { return std::make_unique<ParticleSystem>(*this); }
    float rate = 10;        // per second
    float lifetime = 1.5f;  // seconds
    float speed = 60;       // design pixels per second
    float spread = 40;      // degrees either side of up
    float size = 8;         // design pixels
    Color color{1, 1, 1, 0.8f};
    float gravity = 0;      // design pixels per second squared, downwards
    int maxParticles = 200;

    struct Particle {
        Vector2 pos, vel;
        float age = 0;
    };
    const std::vector<Particle>& Particles() const { return particles_; }

    void OnCreated() override;
    void OnFrame() override;

private:
    std::vector<Particle> particles_;
    float due_ = 0;
};

class ParticleSystemRenderer : public Widget {
public:
    std::unique_ptr<Behaviour> CloneBehaviour() const override { return std::make_unique<ParticleSystemRenderer>(*this); }
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    std::shared_ptr<Material> sharedMaterial;
    void Draw(Renderer& r) override;
    int SortingLayerIndex() const override { return SortingLayer::Index(sortingLayerName); }
    int SortingOrder() const override { return sortingOrder; }
};

} // namespace Platform
