#pragma once
// The interactive interface elements. The pointer reaches them through the event system
// (EventSystem.h): the front-most element under the pointer that takes pointer events receives the
// press, and the nearest one that scrolls or drags takes a drag.
#include <functional>
#include <string>
#include <vector>

#include "engine/assets/Props.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Event.h"
#include "engine/ui/Graphic.h"

namespace engine {

struct PointerData {
    Vector2 position;  // screen pixels
    Vector2 pressPosition;
    Vector2 delta;     // since the last event
    float scroll = 0;  // wheel: > 0 away from the user
};

// What the event system calls on elements; each returns whether it took the event.
class PointerTarget {
  public:
    virtual ~PointerTarget() = default;
    virtual bool TakesPress() const { return false; }
    virtual void OnPointerDown(const PointerData&) {}
    virtual void OnPointerUp(const PointerData&) {}
    virtual void OnPointerClick(const PointerData&) {}
    virtual void OnPointerCancel() {}  // a drag took over the press
    virtual bool TakesDrag() const { return false; }
    virtual void OnBeginDrag(const PointerData&) {}
    virtual void OnDrag(const PointerData&) {}
    virtual void OnEndDrag(const PointerData&) {}
    virtual bool OnScroll(const PointerData&) { return false; }
};

// A call set in an asset: a method of a panel component, registered by name.
struct PersistentCall {
    std::string target;  // object path from the asset's root ("" the root)
    std::string method;  // "UIGMPanel.OnQianAdd"
    Ref<GameObject> resolved;
};

// Methods that assets may bind buttons to, by "Type.Method".
class UIMethods {
  public:
    using Fn = std::function<void(Component&)>;
    // Calls method on the first component of the object that accepts it; false when none does.
    static bool Invoke(const std::string& method, GameObject& target);
    // Whether a component of the object would take the method (nothing is called).
    static bool Accepts(const std::string& method, const GameObject& target);
    static bool Has(const std::string& method);
    template <class T>
    static void Register(const std::string& typeName, const std::string& method, void (T::*fn)()) {
        Add(typeName + "." + method, [fn](Component& c, bool call) -> bool {
            auto* t = dynamic_cast<T*>(&c);
            if (t && call) (t->*fn)();
            return t != nullptr;
        });
    }

  private:
    // fn(component, call): whether the component takes the method, calling it when `call`.
    static void Add(std::string name, std::function<bool(Component&, bool)> fn);
};

// Common state of pressable elements: interactable, and a tint of the target graphic by state.
class Selectable : public Component, public PointerTarget {
  public:
    bool interactable() const { return interactable_; }
    void SetInteractable(bool v);
    Graphic* targetGraphic() const;
    bool TakesPress() const override { return true; }
    void OnPointerDown(const PointerData&) override;
    void OnPointerUp(const PointerData&) override;
    void OnPointerCancel() override;
    void OnEnable() override { ApplyTint(); }

  protected:
    Selectable() = default;
    Selectable(const Selectable& o) : Component(o), interactable_(o.interactable_), target_(o.target_) {}
    void LoadSelectable(const Props& p);
    void RemapReferences(const CloneMap& m) override { m.Remap(target_); }
    void ApplyTint();

  private:
    bool interactable_ = true;
    bool pressed_ = false;
    Ref<Graphic> target_;  // nullptr: the object's own graphic
};

class Button : public Selectable, public SerializedComponent {
  public:
    Button() = default;
    ENGINE_CLONE(Button)
    Event<> onClick;
    void OnPointerClick(const PointerData&) override;
    // What a click does (tests and keyboard).
    void Click();
    void LoadProperties(const Props& p) override;
    const std::vector<PersistentCall>& persistentCalls() const { return calls_; }

  protected:
    Button(const Button&) = default;
    void RemapReferences(const CloneMap& m) override;

  private:
    std::vector<PersistentCall> calls_;
};

class Toggle;

// Toggles of one group act as tabs: turning one on turns the others off.
class ToggleGroup : public Component, public SerializedComponent {
  public:
    ToggleGroup() = default;
    ENGINE_CLONE(ToggleGroup)
    bool allowSwitchOff = false;
    void LoadProperties(const Props& p) override { allowSwitchOff = p.Bool("allowSwitchOff", false); }
    bool AnyTogglesOn() const;
    void NotifyToggleOn(Toggle* on);
    void Register(Toggle* t);
    void Unregister(Toggle* t);

  protected:
    ToggleGroup(const ToggleGroup& o) : Component(o), allowSwitchOff(o.allowSwitchOff) {}

  private:
    std::vector<Ref<Toggle>> toggles_;
};

class Toggle : public Selectable, public SerializedComponent {
  public:
    Toggle() = default;
    ENGINE_CLONE(Toggle)
    Event<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    // Runs the change handlers when the value changes, also when code sets it.
    void SetIsOn(bool v);
    void SetIsOnWithoutNotify(bool v);
    ToggleGroup* group() const { return group_; }
    void SetGroup(ToggleGroup* g);

    void OnPointerClick(const PointerData&) override;
    void Click();
    void Awake() override;
    void OnDestroy() override;
    void LoadProperties(const Props& p) override;

  protected:
    Toggle(const Toggle& o) : Selectable(o), isOn_(o.isOn_), graphic_(o.graphic_), group_(o.group_) {}
    void RemapReferences(const CloneMap& m) override;

  private:
    void Set(bool v, bool notify);
    bool isOn_ = false;
    Ref<GameObject> graphic_;  // the check mark: shown while on
    Ref<ToggleGroup> group_;
};

class Slider : public Selectable, public SerializedComponent {
  public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
    Slider() = default;
    ENGINE_CLONE(Slider)
    Event<float> onValueChanged;

    float value() const { return value_; }
    // Clamped (and rounded with whole numbers); handlers run when it changes, also from code.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    void SetRange(float min, float max);
    bool wholeNumbers() const { return whole_; }
    void SetWholeNumbers(bool v);
    float normalizedValue() const;

    bool TakesDrag() const override { return interactable(); }
    void OnPointerDown(const PointerData& e) override;
    void OnDrag(const PointerData& e) override;
    void LoadProperties(const Props& p) override;

  protected:
    Slider(const Slider&) = default;
    void RemapReferences(const CloneMap& m) override;

  private:
    void Set(float v, bool notify);
    void UpdateVisuals();
    void FromPointer(Vector2 screen);
    float value_ = 0, min_ = 0, max_ = 1;
    bool whole_ = false;
    Direction dir_ = Direction::LeftToRight;
    Ref<RectTransform> fill_, handle_;
};

class InputField : public Selectable, public SerializedComponent {
  public:
    InputField() = default;
    ENGINE_CLONE(InputField)
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    // Cut to the character limit; runs the change handlers when it changes.
    void SetText(std::string t);
    bool readOnly() const { return readOnly_; }
    void SetReadOnly(bool v) { readOnly_ = v; }
    int characterLimit() const { return limit_; }  // 0: none
    void SetCharacterLimit(int n);
    bool isFocused() const { return focused_; }

    void ActivateInputField();
    void DeactivateInputField();
    // Typed or committed IME text, keys, and the IME's composition (shown, not yet text).
    void OnTextInput(const std::string& committed);
    void OnBackspace();
    void OnComposition(const std::string& composing);

    void OnPointerClick(const PointerData&) override { ActivateInputField(); }
    void OnDisable() override;
    void LateRefresh();  // puts the text (or the placeholder) into the labels
    void LoadProperties(const Props& p) override;

  protected:
    InputField(const InputField&) = default;
    void RemapReferences(const CloneMap& m) override;

  private:
    std::string text_, composing_;
    int limit_ = 0;
    bool readOnly_ = false;
    bool focused_ = false;
    Ref<Text> textComponent_, placeholder_;
};

class ScrollRect : public Component, public PointerTarget, public SerializedComponent {
  public:
    ScrollRect() = default;
    ENGINE_CLONE(ScrollRect)
    bool horizontal = false, vertical = true;
    float scrollSensitivity = 40;
    Event<Vector2> onValueChanged;

    RectTransform* content() const { return content_; }
    void SetContent(RectTransform* c) { content_ = c; }
    RectTransform* viewport() const;
    // 0..1 per axis; vertical 1 shows the top.
    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 p);
    void SetVerticalNormalizedPosition(float v);
    // Keeps the content inside the viewport (the layout pass calls it).
    void Clamp();

    bool TakesDrag() const override { return true; }
    void OnDrag(const PointerData& e) override;
    bool OnScroll(const PointerData& e) override;
    void LoadProperties(const Props& p) override;

  protected:
    ScrollRect(const ScrollRect& o)
        : Component(o),
          horizontal(o.horizontal),
          vertical(o.vertical),
          scrollSensitivity(o.scrollSensitivity),
          content_(o.content_),
          viewport_(o.viewport_) {}
    void RemapReferences(const CloneMap& m) override {
        m.Remap(content_);
        m.Remap(viewport_);
    }

  private:
    void MoveContent(Vector2 deltaLocal);
    // Overflow of the content beyond the viewport, in viewport space: min and max travel.
    void Bounds(Vector2& minMove, Vector2& maxMove) const;
    Ref<RectTransform> content_, viewport_;
};

}  // namespace engine
