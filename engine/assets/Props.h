#pragma once
// The properties of one component in an interface or scene asset, with the checks the asset test
// relies on: every sprite, sound and child path a component names is recorded, and what does not
// resolve is reported (and logged) instead of failing later on screen.
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Graphics.h"

namespace engine {

// What loading an asset found wrong; empty for a sound asset.
struct AssetReport {
    std::vector<std::string> problems;
    void Add(std::string p) { problems.push_back(std::move(p)); }
};

class Props {
  public:
    // where: how problems name the component's place ("asset \"GUI/X\", node \"X/Top\""); the object's
    // name when empty.
    Props(const nlohmann::json& j, GameObject* self, GameObject* assetRoot, AssetReport* report,
          std::string where = {})
        : j_(j), self_(self), root_(assetRoot), report_(report), where_(std::move(where)) {}

    bool Has(const char* key) const;
    float Float(const char* key, float def) const;
    int Int(const char* key, int def) const;
    bool Bool(const char* key, bool def) const;
    std::string String(const char* key, std::string def = {}) const;
    Vector2 Vec2(const char* key, Vector2 def) const;
    Color ColorValue(const char* key, Color def) const;
    // One of the names; the index of the one given, def when absent, reported when unknown.
    int Enum(const char* key, std::initializer_list<const char*> names, int def) const;

    // A sprite by asset path; reported when it does not exist.
    std::shared_ptr<Sprite> SpriteRef(const char* key) const;
    // A sound clip name under "Sound/"; reported when it does not exist.
    std::string Sound(const char* key) const;
    // A child path from this component's object ("" is the object itself); reported when missing.
    GameObject* Child(const char* key) const;
    template <class T>
    T* ChildComponent(const char* key) const {
        GameObject* go = Child(key);
        if (!go) return nullptr;
        T* c = go->GetComponent<T>();
        if (!c) Problem(std::string(key) + ": \"" + String(key) + "\" has no such component");
        return c;
    }
    // The same from the asset's root object (targets of calls set in the asset).
    GameObject* FromRoot(const std::string& path) const;
    const nlohmann::json* Raw(const char* key) const;

    GameObject* self() const { return self_; }
    void Problem(const std::string& what) const;
    std::vector<std::string> UnreadKeys() const;

  private:
    const nlohmann::json* Get(const char* key) const;
    const nlohmann::json& j_;
    GameObject* self_;
    GameObject* root_;
    AssetReport* report_;
    std::string where_;
    mutable std::set<std::string> read_;
};

// A component that takes properties from an asset implements this.
class SerializedComponent {
  public:
    virtual ~SerializedComponent() = default;
    virtual void LoadProperties(const Props& props) = 0;
};

}  // namespace engine
