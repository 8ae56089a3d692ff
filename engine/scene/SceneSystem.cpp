#include "engine/scene/SceneSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/EventSystem.h"

namespace engine {

namespace {

struct Pair {
    Ref<Collider2D> a, b;
    int64_t ida, idb;
    // Kept for the exit: a side destroyed during the trigger pass itself is gone by the next one.
    std::string taga, tagb;
};

struct State {
    Ref<GameObject> pressed;
    std::vector<Pair> touching;
};

State& state() {
    static State s;
    return s;
}

template <class F>
void Walk(GameObject* go, F&& f) {
    if (!go->activeSelf() || go->IsBeingDestroyed()) return;
    f(go);
    for (int i = 0; i < go->childCount(); ++i) Walk(go->GetChild(i), f);
}

std::vector<Collider2D*> LiveColliders() {
    std::vector<Collider2D*> out;
    Engine* e = Engine::TryInstance();
    if (!e) return out;
    for (int i = 0; i < e->rootCount(); ++i)
        Walk(e->GetRoot(i), [&](GameObject* go) {
            for (Collider2D* c : go->GetComponents<Collider2D>())
                if (c->enabled() && !c->IsBeingDestroyed()) out.push_back(c);
        });
    return out;
}

// The pairs (i, j), i < j, of areas that may touch, in that order: of different objects, one of them
// a trigger, their bounds within a hair of each other. Found on a grid of cells about one area wide,
// so a frame costs about the areas and their near neighbours, not every pair. The hair keeps rounding
// in the exact tests from ever making a pair touch that was passed over here. An area without finite
// bounds (which the exact tests may still find touching) goes with every other, and one spanning too
// many cells with every other whose bounds it meets.
std::vector<std::pair<uint32_t, uint32_t>> MaybeTouching(const std::vector<Collider2D*>& cols) {
    struct Span {
        float lo[2], hi[2];
    };
    const auto n = static_cast<uint32_t>(cols.size());
    std::vector<Span> spans(n);
    std::vector<uint32_t> bounded, unbounded;
    bounded.reserve(n);
    float least[2] = {0, 0};
    double widths = 0;
    for (uint32_t i = 0; i < n; ++i) {
        const Rect r = cols[i]->WorldBounds();
        const float ends[2][2] = {{r.x, r.xMax()}, {r.y, r.yMax()}};
        bool finite = true;
        float reach = 1;
        for (const auto& e : ends)
            for (float v : e) {
                finite = finite && std::isfinite(v);
                reach = std::max(reach, std::abs(v));
            }
        if (!finite) {
            unbounded.push_back(i);
            continue;
        }
        const float hair = reach * 1e-4f;
        Span& s = spans[i];
        for (int ax = 0; ax < 2; ++ax) {
            // A negative size turns a rectangle round; its ends still bound what it touches.
            s.lo[ax] = std::min(ends[ax][0], ends[ax][1]) - hair;
            s.hi[ax] = std::max(ends[ax][0], ends[ax][1]) + hair;
            least[ax] = bounded.empty() ? s.lo[ax] : std::min(least[ax], s.lo[ax]);
        }
        widths += std::max(double{s.hi[0]} - s.lo[0], double{s.hi[1]} - s.lo[1]);
        bounded.push_back(i);
    }
    auto meet = [&](uint32_t i, uint32_t j) {
        const Span &a = spans[i], &b = spans[j];
        return a.lo[0] <= b.hi[0] && b.lo[0] <= a.hi[0] && a.lo[1] <= b.hi[1] && b.lo[1] <= a.hi[1];
    };
    std::vector<uint64_t> found;
    auto add = [&](uint32_t i, uint32_t j) {
        if (i > j) std::swap(i, j);
        if ((cols[i]->isTrigger || cols[j]->isTrigger) && cols[i]->gameObject() != cols[j]->gameObject())
            found.push_back(uint64_t{i} << 32 | j);
    };

    // Cells as wide as an area on average. A cell index only ever grows with the place, so two
    // spans that meet always share a cell, even where far places are clamped into the last one.
    double cell = bounded.empty() ? 1 : widths / static_cast<double>(bounded.size());
    if (!(cell > 0) || !std::isfinite(cell)) cell = 1;
    constexpr int64_t kLastCell = int64_t{1} << 20;
    constexpr int64_t kMostCells = 64;
    auto index = [&](int ax, float v) {
        const double c = std::floor((double{v} - least[ax]) / cell);
        return static_cast<int64_t>(std::clamp(c, 0.0, static_cast<double>(kLastCell)));
    };
    std::vector<std::pair<uint64_t, uint32_t>> inCell;  // (cell, area)
    inCell.reserve(bounded.size() * 2);
    std::vector<uint32_t> wide;
    for (uint32_t i : bounded) {
        const Span& s = spans[i];
        const int64_t x0 = index(0, s.lo[0]), x1 = index(0, s.hi[0]), y0 = index(1, s.lo[1]),
                      y1 = index(1, s.hi[1]);
        if ((x1 - x0 + 1) * (y1 - y0 + 1) > kMostCells) {
            wide.push_back(i);
            continue;
        }
        for (int64_t x = x0; x <= x1; ++x)
            for (int64_t y = y0; y <= y1; ++y)
                inCell.emplace_back(static_cast<uint64_t>(x) << 32 | static_cast<uint64_t>(y), i);
    }
    std::sort(inCell.begin(), inCell.end());
    for (size_t first = 0; first < inCell.size();) {
        size_t end = first;
        while (end < inCell.size() && inCell[end].first == inCell[first].first) ++end;
        for (size_t u = first; u < end; ++u)
            for (size_t v = u + 1; v < end; ++v)
                if (meet(inCell[u].second, inCell[v].second)) add(inCell[u].second, inCell[v].second);
        first = end;
    }
    for (uint32_t w : wide)
        for (uint32_t k : bounded)
            if (k != w && meet(w, k)) add(w, k);
    for (size_t u = 0; u < unbounded.size(); ++u) {
        for (uint32_t k : bounded) add(unbounded[u], k);
        for (size_t v = u + 1; v < unbounded.size(); ++v) add(unbounded[u], unbounded[v]);
    }
    // A pair sharing more than one cell was found in each, two wide ones twice.
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    std::vector<std::pair<uint32_t, uint32_t>> out;
    out.reserve(found.size());
    for (uint64_t f : found) out.emplace_back(static_cast<uint32_t>(f >> 32), static_cast<uint32_t>(f));
    return out;
}

// The pairs' ids, sorted, to look a pair up by.
std::vector<std::pair<int64_t, int64_t>> Keys(const std::vector<Pair>& pairs) {
    std::vector<std::pair<int64_t, int64_t>> keys;
    keys.reserve(pairs.size());
    for (const Pair& p : pairs) keys.emplace_back(p.ida, p.idb);
    std::sort(keys.begin(), keys.end());
    return keys;
}

void SendTrigger(GameObject* go, const std::string& otherTag, bool enter) {
    if (!go) return;
    for (int i = 0; i < go->componentCount(); ++i) {
        Component* c = go->GetComponentAt(i);
        if (!c || !c->enabled()) continue;
        try {
            if (enter) {
                c->OnTriggerEnter2D(otherTag);
            } else {
                c->OnTriggerExit2D(otherTag);
            }
        } catch (const std::exception& ex) {
            Debug::LogException(ex);
        }
    }
}

}  // namespace

void SceneSystem::Reset() {
    state() = State{};
}

void SceneSystem::PointerDown(Vector2 screen) {
    GameObject* best = ObjectAt(screen);
    state().pressed = best;
    if (best) SendToComponents(best, [](Component& c) { c.OnMouseDown(); });
}

GameObject* SceneSystem::ObjectAt(Vector2 screen) {
    Camera* cam = Camera::main();
    if (!cam) return nullptr;
    Vector3 w = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
    auto cols = LiveColliders();
    // Front-most: the highest sprite sorting on the collider's object, later in the tree on a tie.
    GameObject* best = nullptr;
    std::pair<int, int> bestKey{-1 << 30, -1 << 30};
    for (Collider2D* c : cols) {
        if (!c->OverlapPoint({w.x, w.y})) continue;
        auto* sr = c->GetComponent<SpriteRenderer>();
        std::pair<int, int> key =
            sr ? std::make_pair(SortingLayers::Order(sr->sortingLayerName), sr->sortingOrder)
               : std::make_pair(0, -1 << 20);
        if (!best || key >= bestKey) {
            best = c->gameObject();
            bestKey = key;
        }
    }
    return best;
}

void SceneSystem::PointerUp(Vector2) {
    GameObject* go = state().pressed.get();
    state().pressed.reset();
    if (go && !go->IsBeingDestroyed()) SendToComponents(go, [](Component& c) { c.OnMouseUp(); });
}

void SceneSystem::TriggerPass() {
    auto cols = LiveColliders();
    std::vector<Pair> now;
    // In the order of a walk over every pair (i, j), i < j in tree order: that order is the events'.
    for (const auto& [i, j] : MaybeTouching(cols)) {
        Collider2D *a = cols[i], *b = cols[j];
        if (!a->Overlaps(*b)) continue;
        int64_t ia = a->GetInstanceID(), ib = b->GetInstanceID();
        if (ia > ib) {
            std::swap(a, b);
            std::swap(ia, ib);
        }
        now.push_back({a, b, ia, ib, a->gameObject()->tag(), b->gameObject()->tag()});
    }
    std::vector<Pair> before = std::move(state().touching);
    state().touching = now;
    // Exits first: one side destroyed, deactivated or moved away.
    const auto nowKeys = Keys(now), beforeKeys = Keys(before);
    for (const Pair& p : before) {
        if (std::binary_search(nowKeys.begin(), nowKeys.end(), std::make_pair(p.ida, p.idb))) continue;
        Collider2D *a = p.a.get(), *b = p.b.get();
        std::string ta = a ? a->gameObject()->tag() : p.taga, tb = b ? b->gameObject()->tag() : p.tagb;
        if (a) SendTrigger(a->gameObject(), tb, false);
        if (b) SendTrigger(b->gameObject(), ta, false);
    }
    for (const Pair& p : now) {
        if (std::binary_search(beforeKeys.begin(), beforeKeys.end(), std::make_pair(p.ida, p.idb))) continue;
        Collider2D *a = p.a.get(), *b = p.b.get();
        if (!a || !b) continue;
        std::string ta = a->gameObject()->tag(), tb = b->gameObject()->tag();
        SendTrigger(a->gameObject(), tb, true);
        SendTrigger(b->gameObject(), ta, true);
    }
}

}  // namespace engine
