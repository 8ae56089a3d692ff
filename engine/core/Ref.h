#pragma once
// Ref<T>: a weak handle to a GameObject or a Component. It reads as empty (nullptr, false) once the
// object has been destroyed, so code may keep it across frames (a panel's static Instance is one).
// Compares with pointers and nullptr through its conversion to T*. operator-> on an empty Ref throws
// std::logic_error instead of touching freed memory.
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT: implicit, like a pointer
    Ref(T* p) : ptr_(p) {   // NOLINT
        if (p) control_ = static_cast<const Object*>(p)->controlBlock();
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& o) : Ref(static_cast<T*>(o.get())) {}  // NOLINT

    T* get() const { return control_ && control_->alive ? ptr_ : nullptr; }
    T* operator->() const {
        T* p = get();
        if (!p) throw std::logic_error("access through an empty Ref (object destroyed or never set)");
        return p;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }  // NOLINT: reads like a pointer in game code
    void reset() { *this = Ref(); }

    template <class U>
    bool operator==(const Ref<U>& o) const {
        return get() == o.get();
    }

  private:
    T* ptr_ = nullptr;
    std::shared_ptr<detail::ControlBlock> control_;
};

}  // namespace engine
