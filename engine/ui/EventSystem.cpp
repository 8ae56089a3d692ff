/*
 * Turns the engine's input events into calls on interface components and scene objects. A press
 * walks up from the front-most graphic and remembers up to two components, one for the press and
 * one for a drag; these and the flags set beside them decide what later moves and the release do.
 * Hits are judged from rectangles, so layout runs before a press or wheel is tested as well as
 * before rendering. Typing and keys go to the single focused field. Components are held as Ref
 * because a callback may destroy them between events.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <exception>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneSystem.h"
#include "engine/ui/Layout.h"

namespace engine {

namespace {

// Measured from the press position and compared strictly: a press at (100, 100) moved to (106,
// 108) is exactly 10 away and is no drag yet, while (107, 108) starts one.
constexpr float kDragThreshold = 10;
Ref<EventSystem> gCurrent;

template <class F>
void Walk(GameObject* go, F&& f) {
    if (!go->activeSelf() || go->IsBeingDestroyed()) return;
    if (!f(go)) return;
    for (int i = 0; i < go->childCount(); ++i) Walk(go->GetChild(i), f);
}

// Null for a component that takes no pointer events. press_ and drag_ are filled only from FindUp,
// so casting them back succeeds while they are set.
PointerTarget* AsTarget(Component* c) {
    return dynamic_cast<PointerTarget*>(c);
}

// The nearest component from the hit upward that takes what pred asks for.
Component* FindUp(GameObject* go, bool (*pred)(PointerTarget&)) {
    // All components of an object are tried before its parent, so a press on a graphic inside a
    // button reaches the button. A null start gives null, which callers use when nothing was hit.
    for (; go; go = go->parent())
        for (int i = 0; i < go->componentCount(); ++i) {
            Component* c = go->GetComponentAt(i);
            if (!c || !c->enabled()) continue;
            if (PointerTarget* t = AsTarget(c); t && pred(*t)) return c;
        }
    return nullptr;
}

// Keeps a throwing callback from cutting off the steps after it, such as clearing the press state
// on release.
template <class F>
void Guarded(F&& f) {
    try {
        f();
    } catch (const std::exception& ex) {
        Debug::LogException(ex);
    }
}

// Adds a parent before its children and siblings by index, which is back to front; RaycastAll
// turns the list round.
void CollectHits(GameObject* go, Vector2 p, std::vector<Graphic*>& out) {
    if (!go->activeSelf() || go->IsBeingDestroyed()) return;
    if (go->GetComponent<Mask>()) {
        auto* rt = dynamic_cast<RectTransform*>(go->transform());
        if (rt && !rt->ContainsWorldPoint(p)) return;  // clipped away, children too
    }
    for (Graphic* g : go->GetComponents<Graphic>()) {
        RectTransform* rt = g->rectTransform();
        if (g->enabled() && g->raycastTarget() && rt && rt->ContainsWorldPoint(p)) out.push_back(g);
    }
    for (int i = 0; i < go->childCount(); ++i) CollectHits(go->GetChild(i), p, out);
}

}  // namespace

void SendToComponents(GameObject* go, void (*call)(Component&)) {
    if (!go) return;
    for (int i = 0; i < go->componentCount(); ++i) {
        Component* c = go->GetComponentAt(i);
        if (c && c->enabled()) Guarded([&] { call(*c); });
    }
}

EventSystem::~EventSystem() = default;

// gCurrent is set by Awake, not here.
EventSystem* EventSystem::Ensure() {
    if (gCurrent) return gCurrent.get();
    if (!Engine::TryInstance()) return nullptr;
    GameObject* go = GameObject::Create("EventSystem");
    return go->AddComponent<EventSystem>();
}

void EventSystem::Awake() {
    gCurrent = this;
    Engine& e = Engine::Instance();
    // The listener captures this, so OnDestroy has to remove it; the ids are kept for that.
    listener_ = e.AddEventListener([this](const InputEvent& ev) { OnEvent(ev); });
    triggerHook_ = e.AddPhaseHook(FramePhase::Triggers, [] { SceneSystem::TriggerPass(); });
    layoutHook_ = e.AddPhaseHook(FramePhase::BeforeRender, [] { LayoutPass(); });
    // Forgets the pressed object and the touching pairs, so areas already overlapping get their
    // enter on the next trigger pass.
    SceneSystem::Reset();
}

void EventSystem::OnDestroy() {
    if (Engine* e = Engine::TryInstance()) {
        e->RemoveEventListener(listener_);
        e->RemovePhaseHook(triggerHook_);
        e->RemovePhaseHook(layoutHook_);
    }
    // Another event system may have become current since; only this one's own entry is cleared.
    if (gCurrent.get() == this) gCurrent.reset();
}

std::vector<Canvas*> EventSystem::ScreenCanvases() {
    std::vector<Canvas*> out;
    Engine* e = Engine::TryInstance();
    if (!e) return out;
    for (int i = 0; i < e->rootCount(); ++i) {
        GameObject* r = e->GetRoot(i);
        if (!r->activeSelf() || r->IsBeingDestroyed()) continue;
        if (auto* c = r->GetComponent<Canvas>();
            c && c->enabled() && c->renderMode == Canvas::RenderMode::ScreenSpaceOverlay)
            out.push_back(c);
    }
    // Stable, so canvases of equal sortingOrder keep their root order and the later root counts as
    // in front.
    std::stable_sort(out.begin(), out.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

std::vector<Graphic*> EventSystem::RaycastAll(Vector2 screen, const Canvas* canvas) {
    std::vector<Graphic*> hits;
    for (Canvas* c : ScreenCanvases())
        if (!canvas || c == canvas) CollectHits(c->gameObject(), screen, hits);
    std::reverse(hits.begin(), hits.end());  // the last drawn is in front
    return hits;
}

bool EventSystem::IsPointerOverUI(Vector2 screen, const Canvas* canvas) {
    return !RaycastAll(screen, canvas).empty();
}

void EventSystem::LayoutPass() {
    Engine* e = Engine::TryInstance();
    if (!e) return;
    int sw = e->backend().screenWidth(), sh = e->backend().screenHeight();
    std::vector<ScrollRect*> scrolls;
    // Children before parents: a list's rows are sized before the list measures them.
    auto post = [&](auto&& self, GameObject* go) -> void {
        if (!go->activeSelf() || go->IsBeingDestroyed()) return;
        for (int i = 0; i < go->childCount(); ++i) self(self, go->GetChild(i));
        // The fitter goes first so that the group on the same object arranges within the fitted
        // size.
        if (auto* f = go->GetComponent<ContentSizeFitter>(); f && f->enabled()) f->Apply();
        if (auto* g = go->GetComponent<LayoutGroup>(); g && g->enabled()) g->Arrange();
        if (auto* s = go->GetComponent<ScrollRect>(); s && s->enabled()) scrolls.push_back(s);
    };
    for (int i = 0; i < e->rootCount(); ++i) {
        GameObject* r = e->GetRoot(i);
        if (auto* c = r->GetComponent<Canvas>()) c->FitScreen(sw, sh);
        post(post, r);
    }
    // Clamped after the walk: an ancestor's group arranges later than its children, so a view
    // clamped on the way could still be moved or resized.
    for (ScrollRect* s : scrolls) s->Clamp();
}

InputField* EventSystem::focused() {
    return gCurrent ? gCurrent->focus_.get() : nullptr;
}

void EventSystem::SetFocus(InputField* field) {
    EventSystem* es = Ensure();
    if (!es) return;
    InputField* old = es->focus_.get();
    if (old == field) return;
    // Set before the old field is deactivated: should that field call ClearFocus on itself, it no
    // longer matches and the new focus stays.
    es->focus_ = field;
    if (old) old->DeactivateInputField();
    Engine::Instance().backend().StartTextInput();
}

void EventSystem::ClearFocus(InputField* field) {
    if (!gCurrent || gCurrent->focus_.get() != field) return;
    gCurrent->focus_.reset();
    if (Engine* e = Engine::TryInstance()) e->backend().StopTextInput();
}

// Pointer and wheel events pass the hold check because their handlers test the element under the
// pointer instead.
void EventSystem::OnEvent(const InputEvent& e) {
    // While the engine holds, a held field takes no typing.
    if (InputField* f = focus_.get(); f && !Engine::Instance().Runs(f->gameObject()) &&
                                      !std::holds_alternative<PointerEvent>(e) &&
                                      !std::holds_alternative<WheelEvent>(e))
        return;
    if (auto* p = std::get_if<PointerEvent>(&e)) {
        OnPointer(*p);
    } else if (auto* w = std::get_if<WheelEvent>(&e)) {
        OnWheel(*w);
    } else if (auto* t = std::get_if<TextInputEvent>(&e)) {
        if (InputField* f = focus_.get()) Guarded([&] { f->OnTextInput(t->text); });
    } else if (auto* c = std::get_if<TextEditingEvent>(&e)) {
        if (InputField* f = focus_.get()) Guarded([&] { f->OnComposition(c->text); });
    } else if (auto* k = std::get_if<KeyEvent>(&e)) {
        OnKey(*k);
    }
}

void EventSystem::OnPointer(const PointerEvent& e) {
    if (e.button != 0) return;
    PointerData d;
    d.position = e.position;
    d.pressPosition = pressPos_;
    // The step since the last event, not since the press: press at x 100, move to 106, then to 115
    // gives a delta of 9 with pressPosition still 100.
    d.delta = e.position - lastPos_;
    if (e.kind == PointerEvent::Kind::Down) {
        LayoutPass();
        down_ = true;
        dragging_ = false;
        pressPos_ = lastPos_ = e.position;
        d.pressPosition = e.position;
        d.delta = {0, 0};
        auto hits = RaycastAll(e.position);
        GameObject* hit = hits.empty() ? nullptr : hits.front()->gameObject();
        // While the engine holds, a held element in front takes the press and nothing gets it.
        const bool holding = Engine::Instance().holding();
        // Only hit is dropped; hits stays filled, so the press is still kept from the scene below.
        if (hit && !Engine::Instance().Runs(hit)) hit = nullptr;
        // Both may be one component, as with a slider, or two, as with a button inside a scroll
        // view.
        press_ = FindUp(hit, [](PointerTarget& t) { return t.TakesPress(); });
        drag_ = FindUp(hit, [](PointerTarget& t) { return t.TakesDrag(); });
        // The old field closes before the pressed element hears of the press.
        if (InputField* f = focus_.get(); f && press_.get() != f) Guarded([&] { f->DeactivateInputField(); });
        if (Component* p = press_.get()) Guarded([&] { AsTarget(p)->OnPointerDown(d); });
        // The scene below gets a press only when no interface element lies over it, and not in the
        // frame an interface press ended: that release may just have closed the box that covered it.
        // A press kept so keeps the next one of a quick run of taps too.
        notForScene_ = !hits.empty() || Time::frameCount() == uiReleaseFrame_ || holding;
        if (!notForScene_) SceneSystem::PointerDown(e.position);
        return;
    }
    if (e.kind == PointerEvent::Kind::Move) {
        if (!down_) return;
        if (!dragging_ && Vector2::Distance(e.position, pressPos_) > kDragThreshold && drag_) {
            dragging_ = true;
            Component* dr = drag_.get();
            // A component taking both press and drag keeps its press. A different one is cancelled
            // and forgotten, so it gets neither OnPointerUp nor a click.
            if (Component* p = press_.get(); p && p != dr) {
                Guarded([&] { AsTarget(p)->OnPointerCancel(); });
                press_.reset();
            }
            Guarded([&] { AsTarget(dr)->OnBeginDrag(d); });
        }
        // Also runs on the move that began the drag. drag_ is read again since OnBeginDrag may
        // have destroyed it.
        if (dragging_)
            if (Component* dr = drag_.get()) Guarded([&] { AsTarget(dr)->OnDrag(d); });
        lastPos_ = e.position;
        return;
    }
    // Up
    if (!down_) return;
    down_ = false;
    // A release in frame 120 stores 120: another press in frame 120 is kept from the scene, one in
    // 121 is judged by its hits alone unless the engine holds.
    if (notForScene_) uiReleaseFrame_ = Time::frameCount();
    if (dragging_)
        if (Component* dr = drag_.get()) Guarded([&] { AsTarget(dr)->OnEndDrag(d); });
    if (Component* p = press_.get()) {
        Guarded([&] { AsTarget(p)->OnPointerUp(d); });
        // A click when the release is still over the pressed element.
        auto hits = RaycastAll(e.position);
        GameObject* hit = hits.empty() ? nullptr : hits.front()->gameObject();
        // Compares components, not graphics, so releasing over another child of the same button
        // still clicks.
        if (!dragging_ && FindUp(hit, [](PointerTarget& t) { return t.TakesPress(); }) == p)
            Guarded([&] { AsTarget(p)->OnPointerClick(d); });
    }
    press_.reset();
    drag_.reset();
    dragging_ = false;
    // Sent after interface presses too; with no scene object pressed it does nothing.
    if (!Engine::Instance().holding()) SceneSystem::PointerUp(e.position);
}

void EventSystem::OnWheel(const WheelEvent& e) {
    LayoutPass();
    auto hits = RaycastAll(e.position);
    if (!hits.empty() && !Engine::Instance().Runs(hits.front()->gameObject())) return;
    // Starts at the front-most hit only; a scroll view behind it that is no ancestor gets nothing,
    // and a disabled one is passed over.
    for (GameObject* go = hits.empty() ? nullptr : hits.front()->gameObject(); go; go = go->parent())
        if (auto* s = go->GetComponent<ScrollRect>(); s && s->enabled()) {
            PointerData d;
            d.position = e.position;
            d.scroll = e.dy;
            Guarded([&] { s->OnScroll(d); });
            return;
        }
}

void EventSystem::OnKey(const KeyEvent& k) {
    InputField* f = focus_.get();
    if (!f || !k.down) return;
    Guarded([&] {
        switch (k.key) {
            case Key::Backspace:
                f->OnBackspace();
                break;
            case Key::Enter:
            case Key::Escape:
                f->DeactivateInputField();
                break;
            case Key::Paste:
                // Pasted text takes the same path as typed text.
                f->OnTextInput(Engine::Instance().backend().GetClipboard());
                break;
            default:
                break;
        }
    });
}

}  // namespace engine
