#include "engine/scene/SceneSystem.h"

#include <algorithm>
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
    for (size_t i = 0; i < cols.size(); ++i)
        for (size_t j = i + 1; j < cols.size(); ++j) {
            Collider2D *a = cols[i], *b = cols[j];
            if (!a->isTrigger && !b->isTrigger) continue;
            if (a->gameObject() == b->gameObject() || !a->Overlaps(*b)) continue;
            int64_t ia = a->GetInstanceID(), ib = b->GetInstanceID();
            if (ia > ib) {
                std::swap(a, b);
                std::swap(ia, ib);
            }
            now.push_back({a, b, ia, ib, a->gameObject()->tag(), b->gameObject()->tag()});
        }
    auto same = [](const Pair& x, const Pair& y) { return x.ida == y.ida && x.idb == y.idb; };
    std::vector<Pair> before = std::move(state().touching);
    state().touching = now;
    // Exits first: one side destroyed, deactivated or moved away.
    for (const Pair& p : before) {
        if (std::any_of(now.begin(), now.end(), [&](const Pair& n) { return same(n, p); })) continue;
        Collider2D *a = p.a.get(), *b = p.b.get();
        std::string ta = a ? a->gameObject()->tag() : p.taga, tb = b ? b->gameObject()->tag() : p.tagb;
        if (a) SendTrigger(a->gameObject(), tb, false);
        if (b) SendTrigger(b->gameObject(), ta, false);
    }
    for (const Pair& p : now) {
        if (std::any_of(before.begin(), before.end(), [&](const Pair& o) { return same(o, p); })) continue;
        Collider2D *a = p.a.get(), *b = p.b.get();
        if (!a || !b) continue;
        std::string ta = a->gameObject()->tag(), tb = b->gameObject()->tag();
        SendTrigger(a->gameObject(), tb, true);
        SendTrigger(b->gameObject(), ta, true);
    }
}

}  // namespace engine
