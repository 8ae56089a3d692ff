/*
 * Keeps one table for the whole process, from component name to type and factory. Create looks a
 * name up and runs its factory, while NameOf goes the other way by scanning for the type.
 */
#include "engine/core/ComponentRegistry.h"

#include <algorithm>
#include <map>

#include "engine/core/Debug.h"

namespace engine {
namespace {
struct Entry {
    std::type_index type;
    ComponentRegistry::Factory factory;
};
std::map<std::string, Entry, std::less<>>& Table() {
    // Built on first use, so registrations made by static initialisers in other files find it
    // ready whatever their order.
    static std::map<std::string, Entry, std::less<>> table;
    return table;
}
}  // namespace

bool ComponentRegistry::RegisterFactory(std::string name, std::type_index type, Factory factory) {
    auto& t = Table();
    auto it = t.find(name);
    if (it != t.end()) {
        // The first factory stays; the new one is dropped.
        if (it->second.type == type) return true;
        Debug::LogError("component name \"" + name + "\" is already registered for another type");
        return false;
    }
    t.emplace(std::move(name), Entry{type, std::move(factory)});
    return true;
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) {
    auto& t = Table();
    auto it = t.find(name);
    return it == t.end() ? nullptr : it->second.factory();
}

bool ComponentRegistry::Has(std::string_view name) {
    return Table().find(name) != Table().end();
}

std::string ComponentRegistry::NameOf(const Component& c) {
    // typeid gives the object's dynamic type, so an unregistered subclass does not get its base's
    // name. If one type has two names, the first in sort order is returned.
    std::type_index type(typeid(c));
    for (auto& [name, e] : Table())
        if (e.type == type) return name;
    return "";
}

std::vector<std::string> ComponentRegistry::Names() {
    std::vector<std::string> out;
    for (auto& [name, e] : Table()) out.push_back(name);
    return out;
}

}  // namespace engine
