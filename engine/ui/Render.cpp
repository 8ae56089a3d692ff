/*
 * Layout runs first, so drawing reads rectangles after that pass. World content is gathered by a
 * tree walk into one flat list, sorted, then drawn through the main camera's mapping; screen
 * canvases follow with a default mapping. Both kinds of canvas share one recursive draw that
 * paints a parent before its children, which puts later siblings on top.
 */
#include "engine/ui/Render.h"

#include <algorithm>
#include <tuple>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {

// An inactive or dying object hides its whole subtree, so descendants need not check their
// ancestors.
void DrawUI(GameObject* go, IGraphics& g, const ViewMap& map) {
    if (!go->activeSelf() || go->IsBeingDestroyed()) return;
    bool clip = false;
    if (auto* m = go->GetComponent<Mask>(); m && m->enabled()) {
        if (auto* rt = dynamic_cast<RectTransform*>(go->transform())) {
            Rect w = rt->WorldRect();
            // Only the corner needs the full mapping; the size takes just the scale, so a mask 10
            // wide at scale 2 clips 20.
            Vector2 lo = map({w.x, w.y, 0});
            g.PushClip({lo.x, lo.y, w.width * map.scale, w.height * map.scale});
            clip = true;
        }
    }
    for (Graphic* gr : go->GetComponents<Graphic>())
        if (gr->enabled()) gr->Draw(g, map);
    for (int i = 0; i < go->childCount(); ++i) DrawUI(go->GetChild(i), g, map);
    // The clip covers the object's own graphics and its descendants; left pushed, it would also
    // cut the siblings drawn next.
    if (clip) g.PopClip();
}

struct SceneItem {
    int layer, order;
    size_t index;
    const SpriteRenderer* sprite;
    // Set for world canvases, where sprite is null; the draw loop tells the two kinds apart by
    // that.
    GameObject* canvas;
};

void CollectScene(GameObject* go, std::vector<SceneItem>& out) {
    if (!go->activeSelf() || go->IsBeingDestroyed()) return;
    if (auto* c = go->GetComponent<Canvas>(); c && c->enabled()) {
        // Other canvases add nothing but still end the walk, so sprites below an enabled canvas
        // are not collected.
        if (c->renderMode == Canvas::RenderMode::WorldSpace)
            out.push_back(
                {SortingLayers::Order(c->sortingLayerName), c->sortingOrder, out.size(), nullptr, go});
        return;  // a canvas draws its own subtree
    }
    for (SpriteRenderer* sr : go->GetComponents<SpriteRenderer>())
        if (sr->enabled())
            out.push_back(
                {SortingLayers::Order(sr->sortingLayerName), sr->sortingOrder, out.size(), sr, nullptr});
    for (int i = 0; i < go->childCount(); ++i) CollectScene(go->GetChild(i), out);
}

}  // namespace

void RenderFrame(IGraphics& g) {
    Engine* e = Engine::TryInstance();
    if (!e) return;
    EventSystem::LayoutPass();
    float sw = static_cast<float>(e->backend().screenWidth()),
          sh = static_cast<float>(e->backend().screenHeight());
    // Without a main camera the background and the world are skipped, while screen canvases still
    // draw.
    if (Camera* cam = Camera::main()) {
        g.FillRect({0, 0, sw, sh}, cam->backgroundColor);
        std::vector<SceneItem> items;
        for (int i = 0; i < e->rootCount(); ++i) CollectScene(e->GetRoot(i), items);
        // index is the list size at the push, so equal layer and order fall back to tree order.
        std::stable_sort(items.begin(), items.end(), [](const SceneItem& a, const SceneItem& b) {
            return std::tie(a.layer, a.order, a.index) < std::tie(b.layer, b.order, b.index);
        });
        ViewMap map = cam->ToScreen();
        for (const SceneItem& it : items) {
            if (it.sprite) {
                it.sprite->Draw(g, map);
            } else {
                DrawUI(it.canvas, g, map);
            }
        }
    }
    for (Canvas* c : EventSystem::ScreenCanvases()) DrawUI(c->gameObject(), g, ViewMap{});
}

}  // namespace engine
