/*
 * Turns pointer, text and wheel input into state changes on interface elements and pushes the
 * result into graphics, labels and rectangles. Toggles, sliders, text fields and scroll areas each
 * funnel changes through one method that stores the new state, updates what is shown and then runs
 * the handlers, so a handler sees finished state. Loading writes the fields directly and runs no
 * handlers. Buttons bound in assets find their methods in a shared name table, which should be
 * filled before assets load, because loading reports names it cannot find.
 */
#include "engine/ui/Widgets.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"

namespace engine {

namespace {
// A function-local static is built on first use, so registrations made during static
// initialization work in any order.
std::map<std::string, std::function<bool(Component&, bool)>>& Methods() {
    static std::map<std::string, std::function<bool(Component&, bool)>> m;
    return m;
}
const Color kPressedTint{0.78f, 0.78f, 0.78f, 1};
const Color kDisabledTint{0.78f, 0.78f, 0.78f, 0.5f};
}  // namespace

// ---- UIMethods

void UIMethods::Add(std::string name, std::function<bool(Component&, bool)> fn) {
    // Registering a name again replaces the earlier entry.
    Methods()[std::move(name)] = std::move(fn);
}

bool UIMethods::Has(const std::string& method) {
    return Methods().count(method) != 0;
}

bool UIMethods::Invoke(const std::string& method, GameObject& target) {
    auto it = Methods().find(method);
    if (it == Methods().end()) return false;
    // The entry tests the component's type and makes the call in one step. Returning at the first
    // taker keeps it to one call and avoids touching target again after a method that may have
    // destroyed it.
    for (int i = 0; i < target.componentCount(); ++i)
        if (Component* c = target.GetComponentAt(i); c && it->second(*c, true)) return true;
    return false;
}

bool UIMethods::Accepts(const std::string& method, const GameObject& target) {
    auto it = Methods().find(method);
    if (it == Methods().end()) return false;
    // Same search as Invoke, with the call switched off, so both agree on which objects qualify.
    for (int i = 0; i < target.componentCount(); ++i)
        if (Component* c = target.GetComponentAt(i); c && it->second(*c, false)) return true;
    return false;
}

// ---- Selectable

Graphic* Selectable::targetGraphic() const {
    return target_ ? target_.get() : GetComponent<Graphic>();
}

void Selectable::SetInteractable(bool v) {
    interactable_ = v;
    // Otherwise an element disabled in mid-press would show the pressed tint when enabled again.
    if (!v) pressed_ = false;
    ApplyTint();
}

void Selectable::ApplyTint() {
    // Disabled wins over pressed, and white stands for the normal state.
    if (Graphic* g = targetGraphic())
        g->SetStateTint(!interactable_ ? kDisabledTint : pressed_ ? kPressedTint : Color::white());
}

void Selectable::OnPointerDown(const PointerData&) {
    if (!interactable_) return;
    pressed_ = true;
    ApplyTint();
}

void Selectable::OnPointerUp(const PointerData&) {
    // Not guarded by interactable_, so a release always ends the pressed state.
    pressed_ = false;
    ApplyTint();
}

void Selectable::OnPointerCancel() {
    pressed_ = false;
    ApplyTint();
}

// Applies no tint itself; OnEnable does that.
void Selectable::LoadSelectable(const Props& p) {
    interactable_ = p.Bool("interactable", true);
    if (p.Has("targetGraphic")) target_ = p.ChildComponent<Graphic>("targetGraphic");
}

// ---- Button

void Button::OnPointerClick(const PointerData&) {
    Click();
}

void Button::Click() {
    // Checked here and not only on the pointer path, so direct calls obey the same rule.
    if (!interactable() || !isActiveAndEnabled()) return;
    // The handlers may destroy this button: copy the calls first.
    std::vector<PersistentCall> calls = calls_;
    // Code handlers run before the asset's calls. From here on only the local copy is read, no
    // member of the button.
    onClick.Invoke();
    for (PersistentCall& c : calls) {
        // The reference may be null by now, for instance when the target was not found at load.
        // That is logged and the remaining calls still run.
        GameObject* target = c.resolved.get();
        if (!target || !UIMethods::Invoke(c.method, *target))
            Debug::LogError("> button call " + c.method + " found no receiver on \"" + c.target + "\"");
    }
}

void Button::LoadProperties(const Props& p) {
    LoadSelectable(p);
    if (const auto* calls = p.Raw("onClick")) {
        if (!calls->is_array()) {
            p.Problem("onClick is not a list of calls");
            return;
        }
        for (const auto& c : *calls) {
            // Missing and malformed keys differ: a missing key counts as empty text and is
            // accepted, a value that is not text gives nullopt and rejects the call. So {"target":
            // 5} is dropped, while {} passes this check.
            auto text = [&c](const char* key) -> std::optional<std::string> {
                auto it = c.find(key);
                if (it == c.end()) return std::string();
                if (!it->is_string()) return std::nullopt;
                return it->get<std::string>();
            };
            auto target = c.is_object() ? text("target") : std::nullopt;
            auto method = c.is_object() ? text("method") : std::nullopt;
            if (!target || !method) {
                p.Problem("onClick holds a call that is not {\"target\": text, \"method\": text}");
                continue;
            }
            PersistentCall pc;
            pc.target = *target;
            pc.method = *method;
            // An unresolved target or unknown method is reported, but the call is kept. The method
            // is looked up by name at each click, so one registered later still works.
            pc.resolved = p.FromRoot(pc.target);
            if (!pc.resolved) p.Problem("onClick target \"" + pc.target + "\" not found");
            if (!UIMethods::Has(pc.method))
                p.Problem("onClick method \"" + pc.method + "\" is not registered");
            calls_.push_back(std::move(pc));
        }
    }
}

void Button::RemapReferences(const CloneMap& m) {
    Selectable::RemapReferences(m);
    // Copying the list copied the source's resolved references too, so each one must go through
    // the map.
    for (PersistentCall& c : calls_) m.Remap(c.resolved);
}

// ---- ToggleGroup

void ToggleGroup::Register(Toggle* t) {
    // Both Awake and SetGroup register, so the same toggle can arrive twice; it is listed once.
    for (auto& r : toggles_)
        if (r.get() == t) return;
    toggles_.emplace_back(t);
}

void ToggleGroup::Unregister(Toggle* t) {
    // Also sweeps out references that have become null.
    std::erase_if(toggles_, [t](const Ref<Toggle>& r) { return !r || r.get() == t; });
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(), [](const Ref<Toggle>& r) { return r && r->isOn(); });
}

void ToggleGroup::NotifyToggleOn(Toggle* on) {
    // Works on a copy because SetIsOn runs handlers, which may register or unregister toggles.
    // Turning a toggle off does not notify the group, so this cannot loop back.
    auto list = toggles_;
    for (auto& r : list)
        if (r && r.get() != on && r->isOn()) r->SetIsOn(false);
}

// ---- Toggle

void Toggle::Awake() {
    if (group_) group_->Register(this);
    // Shows the loaded state directly; going through Set would return early, as the value has not
    // changed.
    if (graphic_) graphic_->SetActive(isOn_);
}

void Toggle::OnDestroy() {
    if (group_) group_->Unregister(this);
}

void Toggle::SetGroup(ToggleGroup* g) {
    if (group_) group_->Unregister(this);
    group_ = g;
    if (g) g->Register(this);
}

void Toggle::SetIsOn(bool v) {
    Set(v, true);
}
void Toggle::SetIsOnWithoutNotify(bool v) {
    Set(v, false);
}

void Toggle::Set(bool v, bool notify) {
    // Setting the current value again touches neither the group nor the handlers.
    if (isOn_ == v) return;
    isOn_ = v;
    if (graphic_) graphic_->SetActive(v);
    // With A on and B being turned on, A goes off and its handlers run before B's. The others
    // notify even when this toggle was set without notification.
    if (v && group_) group_->NotifyToggleOn(this);
    if (notify) onValueChanged.Invoke(v);
}

void Toggle::OnPointerClick(const PointerData&) {
    Click();
}

// The allowSwitchOff rule binds clicks only; SetIsOn(false) from code can still leave the group
// with nothing on.
void Toggle::Click() {
    if (!interactable() || !isActiveAndEnabled()) return;
    if (isOn_ && group_ && !group_->allowSwitchOff) return;  // a tab stays on
    SetIsOn(!isOn_);
}

void Toggle::LoadProperties(const Props& p) {
    LoadSelectable(p);
    isOn_ = p.Bool("isOn", false);
    graphic_ = p.Child("graphic");
    if (p.Has("group")) group_ = p.ChildComponent<ToggleGroup>("group");
}

void Toggle::RemapReferences(const CloneMap& m) {
    Selectable::RemapReferences(m);
    m.Remap(graphic_);
    m.Remap(group_);
}

// ---- Slider

void Slider::SetRange(float mn, float mx) {
    min_ = mn;
    // A maximum below the minimum is raised to it, since std::clamp needs ordered bounds:
    // SetRange(5, 2) gives 5 to 5.
    max_ = std::max(mn, mx);
    Set(value_, true);
}

void Slider::SetWholeNumbers(bool v) {
    whole_ = v;
    Set(value_, true);
}

float Slider::normalizedValue() const {
    // An empty range reads as 0 instead of dividing by zero.
    return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0;
}

void Slider::SetValue(float v) {
    Set(v, true);
}
void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

void Slider::Set(float v, bool notify) {
    v = std::clamp(v, min_, max_);
    if (whole_) v = std::round(v);
    // The visuals are refreshed even for an unchanged value, because the range may have changed: 5
    // moves from 0.5 to 0.25 when 0..10 becomes 0..20.
    if (v == value_) {
        UpdateVisuals();
        return;
    }
    value_ = v;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(v);
}

void Slider::UpdateVisuals() {
    float n = normalizedValue();
    bool reverse = dir_ == Direction::RightToLeft || dir_ == Direction::TopToBottom;
    bool vertical = dir_ == Direction::BottomToTop || dir_ == Direction::TopToBottom;
    auto place = [&](RectTransform* rt, bool fill) {
        if (!rt) return;
        Vector2 amin = rt->anchorMin(), amax = rt->anchorMax();
        float at = reverse ? 1 - n : n;  // the handle's place; the fill runs from the start to it
        // At n = 0.25 the fill spans 0 to 0.25 and the handle sits at 0.25; reversed, the fill
        // spans 0.75 to 1 and the handle sits at 0.75. Anchors on the other axis keep their
        // values.
        float lo = fill && !reverse ? 0 : at, hi = fill && reverse ? 1 : at;
        if (vertical) {
            amin.y = lo;
            amax.y = hi;
        } else {
            amin.x = lo;
            amax.x = hi;
        }
        rt->SetAnchorMin(amin);
        rt->SetAnchorMax(amax);
    };
    place(fill_, true);
    place(handle_, false);
}

void Slider::FromPointer(Vector2 screen) {
    auto* rt = dynamic_cast<RectTransform*>(transform());
    if (!rt || !interactable()) return;
    // Measured in the slider's own space. With r.x = -50, a width of 100 and local.x = 25, t is
    // 0.75; right to left turns it into 0.25, which is 2.5 in a range of 0..10.
    Vector3 local = rt->InverseTransformPoint({screen.x, screen.y, 0});
    Rect r = rt->rect();
    bool vertical = dir_ == Direction::BottomToTop || dir_ == Direction::TopToBottom;
    float t = vertical ? (r.height > 0 ? (local.y - r.y) / r.height : 0)
                       : (r.width > 0 ? (local.x - r.x) / r.width : 0);
    // A pointer dragged past either end holds the slider at that end.
    t = std::clamp(t, 0.0f, 1.0f);
    if (dir_ == Direction::RightToLeft || dir_ == Direction::TopToBottom) t = 1 - t;
    SetValue(min_ + t * (max_ - min_));
}

void Slider::OnPointerDown(const PointerData& e) {
    Selectable::OnPointerDown(e);
    // A press alone moves the value to the pointer, without waiting for a drag.
    FromPointer(e.position);
}

void Slider::OnDrag(const PointerData& e) {
    FromPointer(e.position);
}

void Slider::LoadProperties(const Props& p) {
    LoadSelectable(p);
    min_ = p.Float("minValue", 0);
    max_ = std::max(min_, p.Float("maxValue", 1));
    whole_ = p.Bool("wholeNumbers", false);
    dir_ = static_cast<Direction>(
        p.Enum("direction", {"leftToRight", "rightToLeft", "bottomToTop", "topToBottom"}, 0));
    if (p.Has("fillRect")) fill_ = p.ChildComponent<RectTransform>("fillRect");
    if (p.Has("handleRect")) handle_ = p.ChildComponent<RectTransform>("handleRect");
    // Needs min_ and max_ read first; an absent value starts at the minimum.
    value_ = std::clamp(p.Float("value", min_), min_, max_);
    UpdateVisuals();
}

void Slider::RemapReferences(const CloneMap& m) {
    Selectable::RemapReferences(m);
    m.Remap(fill_);
    m.Remap(handle_);
}

// ---- InputField

void InputField::SetCharacterLimit(int n) {
    // Negative limits become 0, which means no limit.
    limit_ = std::max(0, n);
    SetText(text_);
}

void InputField::SetText(std::string t) {
    if (limit_ > 0) {
        // The limit counts code points, not bytes, and the cut never splits a character: "éab"
        // with limit 2 becomes "éa", three bytes long.
        std::u32string cps = text::DecodeUtf8(t);
        if (static_cast<int>(cps.size()) > limit_) {
            t.clear();
            for (int i = 0; i < limit_; ++i) text::AppendUtf8(t, cps[i]);
        }
    }
    if (t == text_) {
        // The labels may still show a composition that has just been cleared, so they are
        // refreshed even when the text is the same.
        LateRefresh();
        return;
    }
    text_ = std::move(t);
    LateRefresh();
    onValueChanged.Invoke(text_);
}

void InputField::ActivateInputField() {
    if (!interactable() || focused_) return;
    // Set before SetFocus, so a nested call to this method would return at the guard above.
    focused_ = true;
    EventSystem::SetFocus(this);
    LateRefresh();
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before ClearFocus for the same reason: a nested deactivation returns at once and
    // onEndEdit runs a single time. An unfinished composition is dropped, not added to the text.
    focused_ = false;
    composing_.clear();
    EventSystem::ClearFocus(this);
    LateRefresh();
    onEndEdit.Invoke(text_);
}

void InputField::OnDisable() {
    if (focused_) DeactivateInputField();
}

void InputField::OnTextInput(const std::string& committed) {
    // The committed text takes the composition's place; keeping both would show it twice.
    composing_.clear();
    if (readOnly_ || !focused_) return;
    SetText(text_ + committed);
}

void InputField::OnBackspace() {
    if (readOnly_ || !focused_ || text_.empty()) return;
    // Removes one whole code point, as dropping a single byte could leave broken UTF-8. A letter
    // followed by a separate combining accent takes two presses.
    std::u32string cps = text::DecodeUtf8(text_);
    cps.pop_back();
    std::string t;
    for (char32_t c : cps) text::AppendUtf8(t, c);
    SetText(std::move(t));
}

void InputField::OnComposition(const std::string& composing) {
    if (readOnly_ || !focused_) return;
    composing_ = composing;
    LateRefresh();
}

void InputField::LateRefresh() {
    std::string shown = text_ + composing_;
    if (textComponent_) textComponent_->SetOutsideText(shown);
    // A composition counts as shown text, so the placeholder hides before anything is committed.
    if (placeholder_) placeholder_->SetEnabled(shown.empty());
}

void InputField::LoadProperties(const Props& p) {
    LoadSelectable(p);
    if (p.Has("textComponent")) textComponent_ = p.ChildComponent<Text>("textComponent");
    if (p.Has("placeholder")) placeholder_ = p.ChildComponent<Text>("placeholder");
    limit_ = std::max(0, p.Int("characterLimit", 0));
    readOnly_ = p.Bool("readOnly", false);
    text_ = p.String("text");
    LateRefresh();
}

void InputField::RemapReferences(const CloneMap& m) {
    Selectable::RemapReferences(m);
    m.Remap(textComponent_);
    m.Remap(placeholder_);
}

// ---- ScrollRect

RectTransform* ScrollRect::viewport() const {
    return viewport_ ? viewport_.get() : dynamic_cast<RectTransform*>(transform());
}

void ScrollRect::Bounds(Vector2& minMove, Vector2& maxMove) const {
    // How far the content may move: by minMove its top (or right) edge meets the viewport's, by
    // maxMove its bottom (or left) edge does; a short list stays at the top (or left).
    RectTransform* vp = viewport();
    RectTransform* c = content_;
    minMove = maxMove = {0, 0};
    if (!vp || !c) return;
    Rect cr = c->rect();
    // Both corners are brought into viewport space, so the content's scale is counted; the min and
    // max below allow for corners that swap places.
    Vector3 a = vp->InverseTransformPoint(c->TransformPoint({cr.x, cr.y, 0}));
    Vector3 b = vp->InverseTransformPoint(c->TransformPoint({cr.xMax(), cr.yMax(), 0}));
    Rect vr = vp->rect();
    float top = std::max(a.y, b.y), bottom = std::min(a.y, b.y);
    float left = std::min(a.x, b.x), right = std::max(a.x, b.x);
    // For a viewport from 0 to 100 and content from -110 to 90, minMove.y is 10 and maxMove.y is
    // 110. Content that fits gets equal limits, a single allowed position, so minimum never
    // exceeds maximum and the clamps in MoveContent stay valid.
    minMove.y = vr.yMax() - top;
    maxMove.y = top - bottom <= vr.height ? minMove.y : vr.y - bottom;
    maxMove.x = vr.x - left;
    minMove.x = right - left <= vr.width ? maxMove.x : vr.xMax() - right;
}

void ScrollRect::MoveContent(Vector2 d) {
    RectTransform* c = content_;
    if (!c) return;
    Vector2 mn, mx;
    Bounds(mn, mx);
    // Clamping does more than limit the step: when 0 lies outside the limits, even a zero request
    // pulls the content back. Clamp relies on this, and an axis with scrolling off is corrected
    // the same way.
    float dx = horizontal ? std::clamp(d.x, mn.x, mx.x) : std::clamp(0.0f, mn.x, mx.x);
    float dy = vertical ? std::clamp(d.y, mn.y, mx.y) : std::clamp(0.0f, mn.y, mx.y);
    // No movement means no handler call, so repeated Clamp calls on settled content stay silent.
    if (dx == 0 && dy == 0) return;
    Vector3 lp = c->localPosition();
    c->SetLocalPosition({lp.x + dx, lp.y + dy, lp.z});
    onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::Clamp() {
    MoveContent({0, 0});
}

void ScrollRect::OnDrag(const PointerData& e) {
    RectTransform* vp = viewport();
    if (!vp) return;
    Vector3 s = vp->lossyScale();
    // Converts screen pixels to viewport units: 30 pixels at scale 2 move the content by 15. A
    // zero scale gives no movement.
    MoveContent({s.x != 0 ? e.delta.x / s.x : 0, s.y != 0 ? e.delta.y / s.y : 0});
}

// The event counts as taken even when the content is at its end. Vertical scrolling wins when both
// axes are on.
bool ScrollRect::OnScroll(const PointerData& e) {
    // Wheel up shows what is above: the content moves down.
    if (vertical) {
        MoveContent({0, -e.scroll * scrollSensitivity});
    } else if (horizontal) {
        MoveContent({e.scroll * scrollSensitivity, 0});
    }
    return true;
}

Vector2 ScrollRect::normalizedPosition() const {
    Vector2 mn, mx;
    Bounds(mn, mx);
    // Share of the way from the top (right) end to the bottom (left) end, turned around.
    auto t = [](float lo, float hi) { return hi - lo > 0.001f ? (0 - lo) / (hi - lo) : 0.0f; };
    // With limits -30 and 70 the share is 0.3 and the result 0.7. An axis with no real travel
    // reports 1.
    return {1 - t(mn.x, mx.x), 1 - t(mn.y, mx.y)};
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
    Vector2 mn, mx;
    Bounds(mn, mx);
    p.x = std::clamp(p.x, 0.0f, 1.0f);
    p.y = std::clamp(p.y, 0.0f, 1.0f);
    // The inverse of normalizedPosition: 1 picks the minimum move, 0 the maximum. With limits -30
    // and 70, 0.5 asks for a move of 20, which leaves -50 and 50.
    float ty = mn.y + (mx.y - mn.y) * (1 - p.y), tx = mn.x + (mx.x - mn.x) * (1 - p.x);
    MoveContent({horizontal ? tx : 0, vertical ? ty : 0});
}

void ScrollRect::SetVerticalNormalizedPosition(float v) {
    SetNormalizedPosition({normalizedPosition().x, v});
}

void ScrollRect::LoadProperties(const Props& p) {
    horizontal = p.Bool("horizontal", false);
    vertical = p.Bool("vertical", true);
    scrollSensitivity = p.Float("scrollSensitivity", 40);
    content_ = p.ChildComponent<RectTransform>("content");
    if (p.Has("viewport")) viewport_ = p.ChildComponent<RectTransform>("viewport");
}

}  // namespace engine
