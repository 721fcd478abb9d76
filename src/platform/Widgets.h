#pragma once
// The first widgets: sprite, label, full-screen tint, button, collider (the animator is in Animator.h).
//
// Coordinates: a widget's size and position are local units of its object. Under a UI root
// (scale 0.01) and in scene builders those are design pixels of the 450 x 800 design, origin at
// the centre, y up (100 design pixels = 1 world unit; the camera shows 8 units top to bottom).
// ScreenRect() is where the widget lands on the screen, in screen pixels through the camera
// (see Engine.h and Camera.h). Widgets draw in depth order, then creation order.
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "platform/Animator.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Render.h"

namespace Platform {

enum class Pivot { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

// Where a pivot's point sits inside its rectangle: the shares of the size left of it and above it.
Vector2 PivotShare(Pivot pivot);

// World point -> screen pixel through the main camera, and back.
Vector2 WorldToScreen(const Vector3& world);
Vector3 ScreenToWorld(float px, float py);

class Widget : public Behaviour {
public:
    int width = 100;
    int height = 100;
    int depth = 0;
    Pivot pivot = Pivot::Center;
    Color color = Color::White();

    // Where it draws, in screen pixels.
    Rect ScreenRect() const;
    // Alpha including the widget alphas of parent objects (panels fade their children).
    float FinalAlpha() const;
    virtual void Draw(Renderer& r) = 0;
    // True when this frame's drawing paints every pixel of `area` opaquely, so nothing drawn
    // before it there can show (widgets under it are then not drawn at all).
    virtual bool CoversOpaquely(const Rect& /*area*/) const { return false; }
    // A rectangle of the screen (pixels) this frame's drawing surely paints opaquely, if it has one
    // worth cutting out of what is drawn below it.
    virtual std::optional<Rect> OpaqueArea() const { return std::nullopt; }
    // Draw order: render queue, then sorting layer, then order in the layer (the depth for
    // widgets), then creation.
    virtual int RenderQueue() const { return 3000; }
    virtual int SortingLayerIndex() const { return 0; }
    virtual int SortingOrder() const { return depth; }
};

// Our own art, looked up by sprite name; unknown names draw a labelled placeholder.
class SpriteArt {
public:
    using Painter = std::function<void(Renderer&, const Rect&, Color tint)>;
    static void Register(const std::string& name, Painter painter);
    static const Painter* Find(const std::string& name);
    // The sprite's size at its native resolution (virtual pixels); (0, 0) when unknown.
    static void SetNativeSize(const std::string& name, Vector2 size);
    static Vector2 NativeSize(const std::string& name);
};

class Sprite : public Widget {
public:
    std::unique_ptr<Behaviour> CloneBehaviour() const override { return std::make_unique<Sprite>(*this); }
    enum class FillType { Horizontal, Vertical, Radial360 };
    // "white" is a plain rectangle; any other name is our art (SpriteAtlas), or a labelled
    // placeholder with one log line when no art has that name. A negative x (y) scale mirrors.
    std::string spriteName = "white";
    float fillAmount = 1.0f;
    FillType fillType = FillType::Horizontal;
    // Which way a radial fill sweeps from the top, as the sprite shows it.
    bool fillClockwise = true;
    void Draw(Renderer& r) override;
    bool CoversOpaquely(const Rect& area) const override;
    std::optional<Rect> OpaqueArea() const override;
    // The art's own size in design pixels; MakePixelPerfect sets width and height to it.
    std::optional<Vector2> NativeSize() const;
    void MakePixelPerfect();

private:
    // A sprite turned about x or y (or a counter-clockwise sweep): drawn through the screen
    // points of its corners. False when the art is not ready (the caller draws a placeholder).
    bool DrawMapped(Renderer& r, Color tint, float fill);
    std::string loggedMissing_;
};

// UTF-8 text with inline colour tags: "[ff0000]red[-] plain".
class Label : public Widget {
public:
    std::unique_ptr<Behaviour> CloneBehaviour() const override { return std::make_unique<Label>(*this); }
    std::string text;
    int fontSize = 40;
    // Off for text the player typed: colour tags are then shown as they stand.
    bool supportEncoding = true;
    // Draws smaller rather than past its rectangle (translations differ in length).
    bool shrinkToFit = false;
    void Draw(Renderer& r) override;
    // Text without colour tags.
    static std::string StripTags(const std::string& text);
    // The size of the text as drawn, in local units; measured once per change of text or size.
    Vector2 PrintedSize() const;

private:
    mutable std::string measuredText_;
    mutable int measuredFontSize_ = -1;
    mutable bool measuredEncoding_ = true;
    mutable Vector2 measured_{};
};

// Covers the whole screen in one colour.
class ScreenTint : public Widget {
public:
    std::unique_ptr<Behaviour> CloneBehaviour() const override { return std::make_unique<ScreenTint>(*this); }
    void Draw(Renderer& r) override;
};

// Receives pointer hits over its rectangle (its widget's, when it has no size of its own).
class Collider : public Behaviour {
public:
    std::unique_ptr<Behaviour> CloneBehaviour() const override { return std::make_unique<Collider>(*this); }
    Vector2 size{0, 0};
    Vector2 center{0, 0};
    int depth = 0;
    Rect ScreenRect() const;
    int HitDepth() const;
};

// Calls its handler (or a by-name method, with an optional argument) on a click.
class Button : public Behaviour {
public:
    std::unique_ptr<Behaviour> CloneBehaviour() const override { return std::make_unique<Button>(*this); }
    std::function<void()> onClick;
    Ref<GameObject> target;
    std::string methodName;
    Value argument;
    bool isEnabled = true;
    void OnPointerClick() override;
};

// A root for screen widgets: local units are design pixels, origin at the design's centre.
GameObject* CreateUIRoot(const std::string& name = "UI Root");

// The W on the named child of `o`, or an empty reference when there is no such child.
template <class W>
Ref<W> ChildWidget(GameObject* o, const std::string& name) {
    GameObject* c = o->FindChild(name);
    return c ? Ref<W>(c->GetComponent<W>()) : Ref<W>();
}

// A new child of `parent` carrying a widget of type W of this size and depth, at `pos`.
template <class W>
W* AddWidget(GameObject* parent, const std::string& name, int w, int h, int depth, Vector3 pos = {}) {
    GameObject* o = GameObject::Create(name, parent);
    o->transform().localPosition = pos;
    W* widget = o->AddComponent<W>();
    widget->width = w;
    widget->height = h;
    widget->depth = depth;
    return widget;
}

// Engine hooks.
void RenderWidgets(Engine& e, Renderer& r);
GameObject* FindPointerTarget(Engine& e, float px, float py);

} // namespace Platform
