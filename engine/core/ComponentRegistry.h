#pragma once
// Components by name, for assets that name their component types ("UIHomePanel", "Text").
//
// Registering: either at namespace scope of the component's .cpp
//     ENGINE_REGISTER_COMPONENT(UIHomePanel);
// or explicitly, from a registration function the app and the tests call:
//     engine::ComponentRegistry::Register<UIHomePanel>("UIHomePanel");
// The macro relies on the .cpp being linked: a static library drops an object file that nothing else
// references, and its registration with it. A layer whose types are only reached by name therefore
// offers an explicit Register...Components() function as well. Registering a name twice with the same
// type is harmless; with another type it is refused and logged.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class ComponentRegistry {
  public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    template <class T>
    requires std::is_base_of_v<Component, T>
    static bool Register(std::string name) {
        return RegisterFactory(std::move(name), typeid(T), [] { return std::make_unique<T>(); });
    }
    static bool RegisterFactory(std::string name, std::type_index type, Factory factory);
    // nullptr for an unknown name.
    static std::unique_ptr<Component> Create(std::string_view name);
    static bool Has(std::string_view name);
    // The registered name of a component's type, or "" when it has none.
    static std::string NameOf(const Component& c);
    static std::vector<std::string> Names();
};

#define ENGINE_REGISTER_COMPONENT(Type)                                     \
    [[maybe_unused]] static const bool engine_component_registered_##Type = \
        ::engine::ComponentRegistry::Register<Type>(#Type)

}  // namespace engine
