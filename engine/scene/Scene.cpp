/*
 * Places sprites, cameras and colliders in world space and maps them to the screen. A
 * SpriteRenderer works out its world rectangle from the sprite's pixel size, pivot and scale, then
 * draws it through a ViewMap such as Camera::ToScreen() makes. Colliders answer point and overlap
 * tests with shapes that follow scale but do not turn with rotation. A SpriteResolver looks up a
 * category and label in the nearest SpriteLibrary and hands the sprite to the SpriteRenderer
 * beside it.
 */
#include "engine/scene/Scene.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/assets/MediaAssets.h"
#include "engine/assets/Resources.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"

namespace engine {

namespace {
const std::vector<std::string>& Layers() {
    static const std::vector<std::string> layers{"Background", "Default", "drop"};
    return layers;
}

std::vector<Camera*>& Cameras() {
    static std::vector<Camera*> cams;
    return cams;
}

float AngleZ(Quaternion q) {
    // Holds for rotations about z alone: z = w = 0.7071 gives atan2 = 45 degrees, doubled to 90.
    return 2.0f * std::atan2(q.z, q.w) * 180.0f / 3.14159265358979f;
}

void ScreenSize(float& w, float& h) {
    Engine* e = Engine::TryInstance();
    w = e ? static_cast<float>(e->backend().screenWidth()) : 720.0f;
    h = e ? static_cast<float>(e->backend().screenHeight()) : 1280.0f;
}
}  // namespace

int SortingLayers::Order(const std::string& name) {
    auto& l = Layers();
    auto it = std::find(l.begin(), l.end(), name);
    // An unknown name ranks 1, the index of "Default"; the literal has to follow if that entry
    // moves.
    return it == l.end() ? 1 : static_cast<int>(it - l.begin());
}

bool SortingLayers::Exists(const std::string& name) {
    auto& l = Layers();
    return std::find(l.begin(), l.end(), name) != l.end();
}

// ---- SpriteRenderer

Rect SpriteRenderer::WorldBounds() const {
    if (!sprite_ || sprite_->pixelsPerUnit <= 0) return {};
    Vector3 p = transform()->position();
    Vector3 s = transform()->lossyScale();
    float w = sprite_->width() / sprite_->pixelsPerUnit * std::abs(s.x);
    float h = sprite_->height() / sprite_->pixelsPerUnit * std::abs(s.y);
    // Mirroring by negative scale and by flipX cancel out; when just one applies, the pivot moves
    // to the other side, 0.2 becoming 0.8, so the picture still hangs on the object's position.
    float px = (s.x < 0) != flipX ? 1 - sprite_->pivotX : sprite_->pivotX;
    return {p.x - px * w, p.y - sprite_->pivotY * h, w, h};
}

void SpriteRenderer::Draw(IGraphics& g, const ViewMap& map) const {
    if (!sprite_ || color.a <= 0) return;
    Rect b = WorldBounds();
    Vector2 lo = map({b.x, b.y, 0});
    SpriteDraw d;
    d.sprite = sprite_.get();
    d.dst = {lo.x, lo.y, b.width * map.scale, b.height * map.scale};
    d.tint = Multiply(color, sprite_->tint);
    d.flipX = (transform()->lossyScale().x < 0) != flipX;
    // Same mirroring rule as in WorldBounds(), so the rotation turns about the object's position
    // within dst.
    d.pivotX = d.flipX ? 1 - sprite_->pivotX : sprite_->pivotX;
    d.pivotY = sprite_->pivotY;
    d.angle = AngleZ(transform()->rotation());
    g.DrawSprite(d);
}

void SpriteRenderer::LoadProperties(const Props& p) {
    sprite_ = p.SpriteRef("sprite");
    color = p.ColorValue("color", color);
    flipX = p.Bool("flipX", false);
    sortingLayerName = p.String("sortingLayer", "Default");
    // An unknown layer is reported but kept; Order() then ranks it like "Default".
    if (!SortingLayers::Exists(sortingLayerName))
        p.Problem("unknown sorting layer \"" + sortingLayerName + "\"");
    sortingOrder = p.Int("sortingOrder", 0);
}

// ---- Camera

Camera* Camera::main() {
    for (Camera* c : Cameras())
        if (c->isActiveAndEnabled()) return c;
    return nullptr;
}

void Camera::OnEnable() {
    // The list holds bare pointers, so OnDisable() has to run before a camera is destroyed, or
    // main() would follow a dead one.
    if (std::find(Cameras().begin(), Cameras().end(), this) == Cameras().end()) Cameras().push_back(this);
}

void Camera::OnDisable() {
    std::erase(Cameras(), this);
}

ViewMap Camera::ToScreen() const {
    float w, h;
    ScreenSize(w, h);
    Vector3 p = transform()->position();
    // orthographicSize is half the visible height in world units: 5 on a 1280-pixel screen gives
    // 1280 / 10 = 128 pixels per unit.
    float scale = orthographicSize > 0 ? h / (2 * orthographicSize) : 1;
    return {scale, w / 2 - p.x * scale, h / 2 - p.y * scale};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    ViewMap m = ToScreen();
    Vector2 s = m(world);
    return {s.x, s.y, world.z - transform()->position().z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    ViewMap m = ToScreen();
    // Undoes ToScreen(). screen.z counts as depth from the camera, the same z that
    // WorldToScreenPoint() returns, so a point survives the round trip.
    return {(screen.x - m.ox) / m.scale, (screen.y - m.oy) / m.scale, transform()->position().z + screen.z};
}

void Camera::LoadProperties(const Props& p) {
    orthographicSize = p.Float("orthographicSize", orthographicSize);
    backgroundColor = p.ColorValue("backgroundColor", backgroundColor);
}

// ---- colliders

void Collider2D::Awake() {
    EventSystem::Ensure();
}

void Collider2D::LoadCollider(const Props& p) {
    isTrigger = p.Bool("isTrigger", false);
    offset = p.Vec2("offset", offset);
}

Vector2 Collider2D::WorldCentre() const {
    Vector3 c = transform()->TransformPoint({offset.x, offset.y, 0});
    return {c.x, c.y};
}

Vector2 Collider2D::WorldScale() const {
    Vector3 s = transform()->lossyScale();
    return {std::abs(s.x), std::abs(s.y)};
}

Rect BoxCollider2D::WorldBounds() const {
    Vector2 c = WorldCentre(), s = WorldScale();
    float w = size.x * s.x, h = size.y * s.y;
    return {c.x - w / 2, c.y - h / 2, w, h};
}

bool BoxCollider2D::OverlapPoint(Vector2 p) const {
    Rect r = WorldBounds();
    // Edges count as inside here, whereas Overlaps() needs more than touching.
    return p.x >= r.x && p.x <= r.xMax() && p.y >= r.y && p.y <= r.yMax();
}

bool BoxCollider2D::Overlaps(const Collider2D& other) const {
    // The circle's test respects its round outline, which comparing bounds would not; it does not
    // call back, so the hand-over ends there.
    if (auto* circle = dynamic_cast<const CircleCollider2D*>(&other)) return circle->Overlaps(*this);
    Rect a = WorldBounds(), b = other.WorldBounds();
    return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

void BoxCollider2D::LoadProperties(const Props& p) {
    LoadCollider(p);
    size = p.Vec2("size", size);
}

float CircleCollider2D::WorldRadius() const {
    Vector2 s = WorldScale();
    // Under uneven scale the shape stays a circle, sized by the larger factor: radius 0.5 at scale
    // (2, 3) gives 1.5.
    return radius * std::max(s.x, s.y);
}

Rect CircleCollider2D::WorldBounds() const {
    Vector2 c = WorldCentre();
    float r = WorldRadius();
    return {c.x - r, c.y - r, 2 * r, 2 * r};
}

bool CircleCollider2D::OverlapPoint(Vector2 p) const {
    Vector2 c = WorldCentre();
    return Vector2::Distance(c, p) <= WorldRadius();
}

bool CircleCollider2D::Overlaps(const Collider2D& other) const {
    Vector2 c = WorldCentre();
    float r = WorldRadius();
    if (auto* o = dynamic_cast<const CircleCollider2D*>(&other))
        return Vector2::Distance(c, o->Centre()) < r + o->WorldRadius();
    Rect b = other.WorldBounds();
    // The point of the box nearest the centre: for a box spanning 0..2 both ways and a centre at
    // (3, 1) it is (2, 1), at distance 1, so a radius of 1.5 overlaps.
    float nx = std::clamp(c.x, b.x, b.xMax()), ny = std::clamp(c.y, b.y, b.yMax());
    return Vector2::Distance(c, {nx, ny}) < r;
}

void CircleCollider2D::LoadProperties(const Props& p) {
    LoadCollider(p);
    radius = p.Float("radius", radius);
}

// ---- sprite library

bool SpriteLibrary::LoadLibrary(const std::string& assetPath) {
    auto loaded = Resources::LoadJson(assetPath);
    if (!loaded || !loaded->is_object()) return false;
    const nlohmann::json& j = *loaded;
    auto m = std::make_shared<std::map<std::string, std::map<std::string, std::string>>>();
    for (auto& [cat, labels] : j.items()) {
        if (!labels.is_object()) return false;
        for (auto& [label, path] : labels.items()) {
            if (!path.is_string()) return false;
            (*m)[cat][label] = path.get<std::string>();
        }
    }
    // Replaced only once every entry has passed, so a failed load leaves the earlier entries in
    // use.
    entries_ = std::move(m);
    return true;
}

std::shared_ptr<Sprite> SpriteLibrary::GetSprite(const std::string& category,
                                                 const std::string& label) const {
    if (!entries_) return nullptr;
    auto c = entries_->find(category);
    if (c == entries_->end()) return nullptr;
    auto l = c->second.find(label);
    return l == c->second.end() ? nullptr : LoadSprite(l->second);
}

void SpriteLibrary::LoadProperties(const Props& p) {
    std::string lib = p.String("library");
    if (lib.empty()) return;
    if (!LoadLibrary(lib)) {
        p.Problem("library \"" + lib + "\" cannot be read");
        return;
    }
    // Tries every path now so that missing sprites are reported at load; their entries stay, and
    // GetSprite() tries them again.
    for (auto& [cat, labels] : *entries_)
        for (auto& [label, path] : labels)
            if (!LoadSprite(path)) p.Problem("library " + cat + "/" + label + ": no sprite \"" + path + "\"");
}

void SpriteResolver::SetCategoryAndLabel(const std::string& category, const std::string& label) {
    category_ = category;
    label_ = label;
    ResolveSpriteToSpriteRenderer();
}

void SpriteResolver::ResolveSpriteToSpriteRenderer() {
    auto* sr = GetComponent<SpriteRenderer>();
    if (!sr || category_.empty()) return;
    // The library sits on this object or one of its parents.
    for (GameObject* go = gameObject(); go; go = go->parent())
        if (auto* lib = go->GetComponent<SpriteLibrary>()) {
            // The nearest library decides even if it lacks the label, which hands the renderer a
            // null sprite; with no library at all the renderer keeps what it had.
            sr->SetSprite(lib->GetSprite(category_, label_));
            return;
        }
}

void SpriteResolver::LoadProperties(const Props& p) {
    category_ = p.String("category");
    label_ = p.String("label");
}

}  // namespace engine
