#pragma once
// The 2D scene: sprites with sorting layers and orders, an orthographic camera, trigger areas with
// tags, and a sprite library resolved by category and label.
#include <map>
#include <memory>
#include <string>

#include "engine/assets/Props.h"
#include "engine/core/Component.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Graphic.h"

namespace engine {

// Sorting layers in drawing order; an unknown name sorts as "Default".
class SortingLayers {
  public:
    static int Order(const std::string& name);
    static bool Exists(const std::string& name);
};

class SpriteRenderer : public Component, public SerializedComponent {
  public:
    SpriteRenderer() = default;
    ENGINE_CLONE(SpriteRenderer)

    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> s) { sprite_ = std::move(s); }
    Color color = Color::white();
    bool flipX = false;
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    // The sprite's rectangle in world units (pivot at the object's position), before rotation.
    Rect WorldBounds() const;
    void Draw(IGraphics& g, const ViewMap& map) const;
    void LoadProperties(const Props& p) override;

  protected:
    SpriteRenderer(const SpriteRenderer&) = default;

  private:
    std::shared_ptr<Sprite> sprite_;
};

// Orthographic: orthographicSize is half the screen's height in world units.
class Camera : public Component, public SerializedComponent {
  public:
    Camera() = default;
    ENGINE_CLONE(Camera)
    float orthographicSize = 6.4f;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};

    // The camera drawing the scene: the first enabled one of an active object.
    static Camera* main();
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    ViewMap ToScreen() const;

    void OnEnable() override;
    void OnDisable() override;
    void LoadProperties(const Props& p) override;

  protected:
    Camera(const Camera& o)
        : Component(o), orthographicSize(o.orthographicSize), backgroundColor(o.backgroundColor) {}
};

// A 2D area. Two overlapping areas of which one is a trigger send OnTriggerEnter2D and, when they
// part or either is destroyed or deactivated, OnTriggerExit2D to both objects, with the other's tag.
// A press on an area sends OnMouseDown to its object, and the release OnMouseUp to the same object.
class Collider2D : public Component {
  public:
    bool isTrigger = false;
    Vector2 offset{0, 0};
    // World-space test and bounds.
    virtual bool OverlapPoint(Vector2 world) const = 0;
    virtual bool Overlaps(const Collider2D& other) const = 0;
    virtual Rect WorldBounds() const = 0;
    void Awake() override;

  protected:
    Collider2D() = default;
    Collider2D(const Collider2D&) = default;
    void LoadCollider(const Props& p);
    Vector2 WorldCentre() const;
    Vector2 WorldScale() const;
};

class BoxCollider2D : public Collider2D, public SerializedComponent {
  public:
    BoxCollider2D() = default;
    ENGINE_CLONE(BoxCollider2D)
    Vector2 size{1, 1};
    bool OverlapPoint(Vector2 world) const override;
    bool Overlaps(const Collider2D& other) const override;
    Rect WorldBounds() const override;
    void LoadProperties(const Props& p) override;

  protected:
    BoxCollider2D(const BoxCollider2D&) = default;
};

class CircleCollider2D : public Collider2D, public SerializedComponent {
  public:
    CircleCollider2D() = default;
    ENGINE_CLONE(CircleCollider2D)
    float radius = 0.5f;
    float WorldRadius() const;
    Vector2 Centre() const { return WorldCentre(); }
    bool OverlapPoint(Vector2 world) const override;
    bool Overlaps(const Collider2D& other) const override;
    Rect WorldBounds() const override;
    void LoadProperties(const Props& p) override;

  protected:
    CircleCollider2D(const CircleCollider2D&) = default;
};

// Sprites by category and label, from a library asset: {"category": {"label": "sprite path"}}.
class SpriteLibrary : public Component, public SerializedComponent {
  public:
    SpriteLibrary() = default;
    ENGINE_CLONE(SpriteLibrary)
    // Nothing for an unknown category or label.
    std::shared_ptr<Sprite> GetSprite(const std::string& category, const std::string& label) const;
    // Loads a library asset ("Scene/JueseLib" reads "Scene/JueseLib.json"); false when unreadable.
    bool LoadLibrary(const std::string& assetPath);
    void LoadProperties(const Props& p) override;

  protected:
    SpriteLibrary(const SpriteLibrary&) = default;

  private:
    std::shared_ptr<const std::map<std::string, std::map<std::string, std::string>>> entries_;
};

// Puts the library's sprite for its category and label on the object's renderer.
class SpriteResolver : public Component, public SerializedComponent {
  public:
    SpriteResolver() = default;
    ENGINE_CLONE(SpriteResolver)
    void SetCategoryAndLabel(const std::string& category, const std::string& label);
    const std::string& GetCategory() const { return category_; }
    const std::string& GetLabel() const { return label_; }
    void ResolveSpriteToSpriteRenderer();
    void Awake() override { ResolveSpriteToSpriteRenderer(); }
    void LoadProperties(const Props& p) override;

  protected:
    SpriteResolver(const SpriteResolver&) = default;

  private:
    std::string category_, label_;
};

}  // namespace engine
