#pragma once
// Interface and scene assets: JSON trees of nodes, as stored under "GUI/" and "Scene/".
//   {"name": "UIHomePanel", "active": true, "tag": "monster",
//    "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5], "pos": [0, 0],
//             "size": [0, 0], "scale": [1, 1], "rotation": 0},          (interface nodes)
//    "transform": {"pos": [x, y, z], "scale": [1, 1], "rotation": 0},  (scene nodes)
//    "components": [{"type": "Image", "sprite": "AtlasUI/TongYong/btn_g", "color": "#ffffff"}, ...],
//    "children": [...]}
// A node without "rect" or "transform" takes its parent's kind. Component properties that name
// other objects hold child paths from the component's object; a button's "onClick" calls name their
// target by a path from the asset's root.
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "engine/assets/Props.h"
#include "engine/core/GameObject.h"
#include "engine/core/Request.h"

namespace engine {

// Registers the engine's component types by name (idempotent; the loaders call it).
void RegisterEngineComponents();

// Deepest nesting of nodes an asset may have (the root is level 1); a deeper asset is refused.
inline constexpr int kMaxAssetDepth = 64;

// Builds a node tree under parent; what is wrong goes to report and the log, naming the asset and the
// node path. A value of the wrong type is reported and its default kept; an asset nested too deep, with
// a root that is not a node, or whose component throws on its properties is refused: nullptr.
GameObject* BuildAssetTree(const nlohmann::json& root, GameObject* parent, AssetReport* report,
                           std::string_view asset = {});

// The stored template of an asset ("GUI/UIHomePanel" reads "GUI/UIHomePanel.json"), built once and
// kept inactive; copy it with Object::Instantiate. nullptr (logged) when missing or unreadable.
GameObject* LoadPrefab(std::string_view path);

// The asynchronous form: completes on a later frame; prefab() is nullptr when nothing was loaded.
class PrefabRequest : public Request {
  public:
    GameObject* prefab() const { return prefab_.get(); }

  private:
    friend std::shared_ptr<PrefabRequest> LoadPrefabAsync(std::string_view path);
    Ref<GameObject> prefab_;
};
std::shared_ptr<PrefabRequest> LoadPrefabAsync(std::string_view path);

// Loads a scene asset: each child of its root node becomes a root object of the running scene, and
// wakes once fully loaded. False (logged) when missing or unreadable.
bool LoadScene(std::string_view path);

// Builds an asset afresh and reports every problem (the asset test).
AssetReport CheckAsset(std::string_view path);

}  // namespace engine
