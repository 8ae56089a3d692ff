/*
 * Turns changes of a component's state into lifecycle hooks and passes its routines to the
 * engine's scheduler. RefreshState compares the state wanted now with what awoken_ and onEnabled_
 * say was delivered, and sends the difference through CallHook, which logs exceptions instead of
 * letting them out. The accessors also work without an owning object, giving null, empty or false.
 */
#include "engine/core/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Transform.h"

namespace engine {

namespace detail {
// Prefers the registered name, then the demangled C++ name, then the raw typeid name. The
// demangled buffer comes from malloc, hence the free, which accepts null.
std::string TypeName(const Component& c) {
    std::string reg = ComponentRegistry::NameOf(c);
    if (!reg.empty()) return reg;
    int status = 0;
    char* d = abi::__cxa_demangle(typeid(c).name(), nullptr, nullptr, &status);
    std::string out = status == 0 && d ? d : typeid(c).name();
    std::free(d);
    return out;
}

void CallHook(Component& c, void (Component::*hook)(), const char* hookName) {
    try {
        (c.*hook)();
    } catch (const std::exception& ex) {
        Debug::LogError(TypeName(c) + "." + hookName + " on \"" + c.name() + "\": " + ex.what());
    } catch (...) {
        Debug::LogError(TypeName(c) + "." + hookName + " on \"" + c.name() + "\": unknown exception");
    }
}
}  // namespace detail

Component::~Component() {
    controlBlock()->alive = false;
}

Transform* Component::transform() const {
    return gameObject_ ? gameObject_->transform() : nullptr;
}

const std::string& Component::name() const {
    // The function returns a reference, so the empty name needs storage that outlives the call.
    static const std::string none;
    return gameObject_ ? gameObject_->name() : none;
}

const std::string& Component::tag() const {
    static const std::string none;
    return gameObject_ ? gameObject_->tag() : none;
}

bool Component::CompareTag(std::string_view t) const {
    return gameObject_ && gameObject_->CompareTag(t);
}

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    RefreshState();
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->activeInHierarchy();
}

bool Component::IsBeingDestroyed() const {
    return destroyPending_ || (gameObject_ && gameObject_->IsBeingDestroyed());
}

// Calling it again with nothing changed sends no hook. A disabled component on an active object
// still gets Awake, but OnEnable waits until it is enabled.
void Component::RefreshState() {
    if (!gameObject_) return;
    bool active = gameObject_->activeInHierarchy();
    if (!active) {
        // Most components never start a routine; they need not walk the engine's list of them.
        if (Engine* e = Engine::TryInstance(); e && routineStarted_) e->routines().StopAll(this);
    }
    if (active && !awoken_ && !destroyPending_) {
        // Set before the call so that a nested RefreshState, say from SetEnabled inside Awake,
        // does not run Awake again. An Awake that throws still counts as done.
        awoken_ = true;
        detail::CallHook(*this, &Component::Awake, "Awake");
        active = gameObject_->activeInHierarchy();  // Awake may change it
    }
    // Read after Awake: if Awake called SetEnabled(false), want is false here and OnEnable is not
    // sent.
    bool want = active && enabled_ && awoken_ && !destroyPending_;
    if (want && !onEnabled_) {
        onEnabled_ = true;
        detail::CallHook(*this, &Component::OnEnable, "OnEnable");
    } else if (!want && onEnabled_) {
        onEnabled_ = false;
        detail::CallHook(*this, &Component::OnDisable, "OnDisable");
    }
}

Coroutine Component::StartCoroutine(Routine routine) {
    return StartCoroutine(std::move(routine), "");
}

Coroutine Component::StartCoroutine(Routine routine, std::string name) {
    if (!routine) return {};
    // enabled_ is not tested: a disabled component on an active object can start routines, and
    // SetEnabled(false) alone does not stop them.
    if (!gameObject_ || !gameObject_->activeInHierarchy() || IsBeingDestroyed()) {
        Debug::LogError("Routine " + (name.empty() ? routine.name() : name) +
                        " couldn't be started because \"" + this->name() +
                        "\" is inactive or being destroyed");
        return {};
    }
    routineStarted_ = true;
    return Engine::Instance().routines().Start(this, std::move(routine), std::move(name));
}

void Component::StopCoroutine(const Coroutine& routine) {
    // Without an engine there is no scheduler to ask, so stopping does nothing.
    if (Engine* e = Engine::TryInstance()) e->routines().Stop(routine.id());
}

void Component::StopAllCoroutines() {
    if (Engine* e = Engine::TryInstance(); e && routineStarted_) e->routines().StopAll(this);
}

}  // namespace engine
