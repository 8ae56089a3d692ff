/*
 * Turns JSON assets into trees of game objects, for prefabs, scenes and checks. BuildAssetTree
 * works in passes: BuildObjects creates and places the nodes and lists them in Build, then the
 * components are added, then their properties are loaded. Most faults are only reported and the
 * rest is built; a bad root, too deep nesting or a component that throws refuses the whole asset.
 * LoadPrefab, LoadScene and CheckAsset each build under an inactive holder and differ in what they
 * do with the tree: keep it as a template, move its children to the top level, or destroy it.
 */
#include "engine/assets/InterfaceAsset.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/assets/MediaAssets.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Widgets.h"

namespace engine {

using nlohmann::json;

namespace {

// One created node with its source. The JSON pointers lead into the caller's document, which must
// stay alive and unchanged until the build is over.
struct Built {
    const json* node;
    GameObject* go;
    std::string path;  // from the asset's root: "Panel/Top/Button"
    std::vector<std::pair<const json*, Component*>> components;
};

// One build: where its problems are told, and whether the asset as a whole must be refused.
struct Build {
    std::string asset;
    AssetReport* report;
    std::vector<Built> built;
    // Set only for faults that refuse the asset; Problem() alone does not set it.
    bool failed = false;
    // Stops the walk: each level leaves its loop over the children once this is set.
    bool tooDeep = false;

    std::string Where(const std::string& nodePath) const {
        std::string w = asset.empty() ? std::string() : "asset \"" + asset + "\", ";
        return w + "node \"" + nodePath + "\"";
    }
    // Tells the log even when the caller passed no report.
    void Problem(const std::string& nodePath, const std::string& what) const {
        std::string line = Where(nodePath) + ": " + what;
        if (report) report->Add(line);
        Debug::LogError("> " + line);
    }
};

// A missing key gives the default silently, a malformed one gives it with a report. Further
// elements are ignored, so [1, 2, 3] reads as (1, 2).
Vector2 V2(const json& j, const char* key, Vector2 def, const Build& b, const std::string& where) {
    auto it = j.find(key);
    if (it == j.end()) return def;
    if (!it->is_array() || it->size() < 2 || !(*it)[0].is_number() || !(*it)[1].is_number()) {
        b.Problem(where, std::string(key) + " is not [x, y]");
        return def;
    }
    return {(*it)[0].get<float>(), (*it)[1].get<float>()};
}

float Number(const json& j, const char* key, float def, const Build& b, const std::string& where) {
    auto it = j.find(key);
    if (it == j.end()) return def;
    if (!it->is_number()) {
        b.Problem(where, std::string(key) + " is not a number");
        return def;
    }
    return it->get<float>();
}

// The node's "rect" or "transform" when it is an object; reported otherwise.
const json* Placement(const json& node, const char* key, const Build& b, const std::string& where) {
    auto it = node.find(key);
    if (it == node.end()) return nullptr;
    if (!it->is_object()) {
        b.Problem(where, std::string(key) + " is not an object");
        return nullptr;
    }
    return &*it;
}

// Phase one: objects and placement, parents before children (a child's place depends on its
// parent's rectangle). Nesting is bounded, so a hostile file cannot exhaust the stack.
GameObject* BuildObjects(const json& node, GameObject* parent, const std::string& parentPath, int depth,
                         bool rectKind, Build& b) {
    // The root has depth 1, so exactly kMaxAssetDepth levels can be built.
    if (depth > kMaxAssetDepth) {
        if (!b.tooDeep)
            b.Problem(parentPath, "nesting deeper than " + std::to_string(kMaxAssetDepth) + " levels");
        b.tooDeep = b.failed = true;
        return nullptr;
    }
    // A nameless root leaves nothing to build and refuses the asset; a nameless child is left out
    // with all below it, and its siblings go on.
    if (!node.is_object() || !node.contains("name") || !node["name"].is_string()) {
        if (depth == 1) {
            b.Problem("", "the root is not a node with a name");
            b.failed = true;
        } else {
            b.Problem(parentPath, "a child without a name");
        }
        return nullptr;
    }
    std::string name = node["name"].get<std::string>();
    std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    // "rect" wins when a node has both keys. With neither, the node takes its parent's kind, so a
    // plain child in a panel gets a RectTransform and one under a world object does not.
    bool isRect = node.contains("rect") ? true : node.contains("transform") ? false : rectKind;
    GameObject* go =
        isRect ? GameObject::Create<RectTransform>(name, parent) : GameObject::Create(name, parent);
    if (auto it = node.find("tag"); it != node.end()) {
        if (it->is_string())
            go->SetTag(it->get<std::string>());
        else
            b.Problem(path, "tag is not a text");
    }
    // Only checked here; BuildAssetTree applies the value once the components exist.
    if (auto it = node.find("active"); it != node.end() && !it->is_boolean())
        b.Problem(path, "active is not true or false");
    auto* rt = dynamic_cast<RectTransform*>(go->transform());
    if (const json* r = Placement(node, "rect", b, path); r && rt) {
        rt->SetAnchorMin(V2(*r, "anchorMin", {0.5f, 0.5f}, b, path));
        rt->SetAnchorMax(V2(*r, "anchorMax", {0.5f, 0.5f}, b, path));
        rt->SetPivot(V2(*r, "pivot", {0.5f, 0.5f}, b, path));
        rt->SetSizeDelta(V2(*r, "size", {100, 100}, b, path));
        rt->SetAnchoredPosition(V2(*r, "pos", {0, 0}, b, path));
        // The offsets come after size and position and only when named: their default of 0 must
        // not overwrite a rectangle that the other keys have set.
        if (r->contains("offsetMin")) rt->SetOffsetMin(V2(*r, "offsetMin", {0, 0}, b, path));
        if (r->contains("offsetMax")) rt->SetOffsetMax(V2(*r, "offsetMax", {0, 0}, b, path));
        Vector2 sc = V2(*r, "scale", {1, 1}, b, path);
        rt->SetLocalScale({sc.x, sc.y, 1});
        rt->SetRotationZ(Number(*r, "rotation", 0.0f, b, path));
    } else if (const json* t = r ? nullptr : Placement(node, "transform", b, path)) {
        // Unlike the pairs read by V2, a position must have exactly two or three numbers; [1, 2]
        // gets z = 0.
        if (auto it = t->find("pos"); it != t->end()) {
            bool ok = it->is_array() && (it->size() == 2 || it->size() == 3) &&
                      std::all_of(it->begin(), it->end(), [](const json& v) { return v.is_number(); });
            if (ok)
                go->transform()->SetLocalPosition({(*it)[0].get<float>(), (*it)[1].get<float>(),
                                                   it->size() > 2 ? (*it)[2].get<float>() : 0.0f});
            else
                b.Problem(path, "pos is not [x, y] or [x, y, z]");
        }
        Vector2 sc = V2(*t, "scale", {1, 1}, b, path);
        go->transform()->SetLocalScale({sc.x, sc.y, 1});
        go->transform()->SetLocalRotation(Quaternion::EulerZ(Number(*t, "rotation", 0.0f, b, path)));
    }
    // Entered before its children, so the later passes also meet a parent before what lies below
    // it.
    b.built.push_back({&node, go, path, {}});
    if (auto it = node.find("children"); it != node.end()) {
        if (!it->is_array()) {
            b.Problem(path, "children is not a list");
        } else {
            std::set<std::string> names;
            for (const json& c : *it) {
                // A repeated name is reported, yet both children are built.
                if (c.is_object() && c.contains("name") && c["name"].is_string() &&
                    !names.insert(c["name"].get<std::string>()).second)
                    b.Problem(path, "two children named \"" + c["name"].get<std::string>() + "\"");
                BuildObjects(c, go, path, depth + 1, isRect, b);
                if (b.tooDeep) break;
            }
        }
    }
    return go;
}

// The loaded templates by asset path. The Refs are tested before use, so a holder or template that
// is gone is built anew.
struct Store {
    Ref<GameObject> holder;
    // The transparent comparison lets find() take a string_view without making a string.
    std::map<std::string, Ref<GameObject>, std::less<>> prefabs;
};

Store& store() {
    static Store s;
    return s;
}

bool ReadJson(std::string_view path, json& out) {
    auto j = Resources::LoadJson(path);
    if (!j) return false;
    out = std::move(*j);
    return true;
}

}  // namespace

void RegisterEngineComponents() {
    // The initialiser of a static local runs once, so BuildAssetTree can call this at every build.
    static const bool done = [] {
        // The text is the "type" an asset must give, so renaming one here makes existing assets
        // report an unknown component.
        ComponentRegistry::Register<Canvas>("Canvas");
        ComponentRegistry::Register<Image>("Image");
        ComponentRegistry::Register<Text>("Text");
        ComponentRegistry::Register<Mask>("Mask");
        ComponentRegistry::Register<Button>("Button");
        ComponentRegistry::Register<Toggle>("Toggle");
        ComponentRegistry::Register<ToggleGroup>("ToggleGroup");
        ComponentRegistry::Register<Slider>("Slider");
        ComponentRegistry::Register<InputField>("InputField");
        ComponentRegistry::Register<ScrollRect>("ScrollRect");
        ComponentRegistry::Register<VerticalLayoutGroup>("VerticalLayoutGroup");
        ComponentRegistry::Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
        ComponentRegistry::Register<GridLayoutGroup>("GridLayoutGroup");
        ComponentRegistry::Register<ContentSizeFitter>("ContentSizeFitter");
        ComponentRegistry::Register<LayoutElement>("LayoutElement");
        ComponentRegistry::Register<SpriteRenderer>("SpriteRenderer");
        ComponentRegistry::Register<Camera>("Camera");
        ComponentRegistry::Register<BoxCollider2D>("BoxCollider2D");
        ComponentRegistry::Register<CircleCollider2D>("CircleCollider2D");
        ComponentRegistry::Register<SpriteLibrary>("SpriteLibrary");
        ComponentRegistry::Register<SpriteResolver>("SpriteResolver");
        ComponentRegistry::Register<AudioSource>("AudioSource");
        return true;
    }();
    (void)done;
}

GameObject* BuildAssetTree(const json& root, GameObject* parent, AssetReport* report,
                           std::string_view asset) {
    RegisterEngineComponents();
    Build b{std::string(asset), report, {}};
    // The parent decides the kind of a root that has neither "rect" nor "transform".
    bool rectKind = parent && dynamic_cast<RectTransform*>(parent->transform());
    GameObject* top = BuildObjects(root, parent, "", 1, rectKind, b);
    // After too deep nesting the top object exists although the build failed, so the partial tree
    // is destroyed.
    if (!top || b.failed) {
        if (top) Object::Destroy(top);
        return nullptr;
    }
    // Phase two: every component first, so that properties may name components of any node.
    for (Built& n : b.built) {
        auto it = n.node->find("components");
        if (it == n.node->end()) continue;
        if (!it->is_array()) {
            b.Problem(n.path, "components is not a list");
            continue;
        }
        for (const json& c : *it) {
            auto type = c.is_object() ? c.find("type") : c.end();
            // The object test has to come first: only then is type an iterator from find(), and
            // its text may be looked at.
            if (!c.is_object() || type == c.end() || !type->is_string()) {
                b.Problem(n.path, "a component without a type name");
                continue;
            }
            std::string typeName = type->get<std::string>();
            if (!ComponentRegistry::Has(typeName)) {
                b.Problem(n.path, "unknown component type \"" + typeName + "\"");
                continue;
            }
            // Only components really made are kept for the next pass, each with the JSON it came
            // from.
            if (Component* comp = n.go->AddComponent(typeName)) n.components.emplace_back(&c, comp);
        }
    }
    for (Built& n : b.built) {
        // A value that is not a boolean was reported by BuildObjects and is passed over here.
        if (auto it = n.node->find("active"); it != n.node->end() && it->is_boolean())
            n.go->SetActive(it->get<bool>());
        for (auto& [j, comp] : n.components) {
            const std::string type = (*j)["type"].get<std::string>();
            Props props(*j, n.go, top, report, b.Where(n.path));
            // A component that throws on a value it did not expect leaves itself half set: the asset
            // is refused rather than shown so.
            try {
                if (auto* s = dynamic_cast<SerializedComponent*>(comp)) s->LoadProperties(props);
                // Without the key the component keeps its own enabled state.
                if (j->contains("enabled")) comp->SetEnabled(props.Bool("enabled", true));
            } catch (const std::exception& e) {
                b.Problem(n.path, type + ": " + e.what());
                // The loop goes on after a failure, so one run reports the problems of all the
                // components before the asset is refused.
                b.failed = true;
                continue;
            }
            // Asked after "enabled" was read, so that key does not count as unread. An unknown
            // property is reported but does not refuse the asset.
            for (const std::string& k : props.UnreadKeys())
                b.Problem(n.path, type + " has no property \"" + k + "\"");
        }
    }
    if (b.failed) {
        Object::Destroy(top);
        return nullptr;
    }
    return top;
}

// Returns the shared template itself, not a copy. Callers instantiate it; a change made to it
// would show in every later copy.
GameObject* LoadPrefab(std::string_view path) {
    Store& s = store();
    if (!s.holder) {
        // Templates live under an inactive holder: nothing of theirs wakes until copied.
        s.holder = GameObject::Create("__Templates");
        s.holder->SetActive(false);
        // The remembered templates belonged to the holder that is gone.
        s.prefabs.clear();
    }
    // An entry whose template no longer exists is skipped here and replaced below.
    if (auto it = s.prefabs.find(path); it != s.prefabs.end() && it->second) return it->second.get();
    json j;
    if (!ReadJson(path, j)) return nullptr;
    AssetReport report;
    GameObject* go = BuildAssetTree(j, s.holder.get(), &report, path);
    // A refused asset is not remembered, so the next call reads it again and logs its problems
    // again.
    if (go) s.prefabs[std::string(path)] = go;
    return go;
}

std::shared_ptr<PrefabRequest> LoadPrefabAsync(std::string_view path) {
    auto req = std::make_shared<PrefabRequest>();
    // The path is copied because the caller's string_view may be gone when the posted work runs;
    // the captured req keeps the request alive until then.
    Engine::Instance().Post([req, p = std::string(path)] {
        // Whatever goes wrong, the request completes: the routine awaiting it must go on.
        try {
            req->prefab_ = LoadPrefab(p);
        } catch (const std::exception& e) {
            Debug::LogError("> asset \"" + p + "\" cannot be loaded: " + e.what());
        }
        // After an exception nothing was assigned to prefab_, so that case ends in Fail() like a
        // missing asset.
        if (req->prefab_) {
            req->Complete("");
        } else {
            req->Fail("asset \"" + p + "\" not found or not loadable");
        }
    });
    return req;
}

bool LoadScene(std::string_view path) {
    json j;
    if (!ReadJson(path, j)) {
        Debug::LogError("> scene \"" + std::string(path) + "\" is missing");
        return false;
    }
    // Built out of sight, so that no object of the scene starts before the whole tree is ready.
    GameObject* holder = GameObject::Create("__Loading");
    holder->SetActive(false);
    AssetReport report;
    GameObject* top = BuildAssetTree(j, holder, &report, path);
    if (top) {
        // The asset's root only groups the scene: its children become the roots and it goes with
        // the holder, so components put on the root itself are lost. The children are listed first
        // because moving them changes the list being walked.
        std::vector<GameObject*> kids;
        for (int i = 0; i < top->childCount(); ++i) kids.push_back(top->GetChild(i));
        GameObject::MakeRootsTogether(kids);
    }
    // Has to follow the move, or the scene's objects would go with the holder. A refused scene
    // leaves only the holder to clear.
    Object::Destroy(holder);
    return top != nullptr;
}

// Builds the asset for real and throws it away, so the report holds what a load would find, plus
// the button calls that no component can receive. An empty report means no problem was found.
AssetReport CheckAsset(std::string_view path) {
    AssetReport report;
    json j;
    if (!ReadJson(path, j)) {
        report.Add("cannot read \"" + std::string(path) + "\"");
        return report;
    }
    GameObject* holder = GameObject::Create("__Check");
    holder->SetActive(false);
    if (GameObject* top = BuildAssetTree(j, holder, &report, path)) {
        // A call whose target is found but holds no component of the method's type would only log
        // "found no receiver" at every press.
        for (Button* b : top->GetComponentsInChildren<Button>(true))
            for (const PersistentCall& c : b->persistentCalls())
                if (c.resolved && UIMethods::Has(c.method) && !UIMethods::Accepts(c.method, *c.resolved))
                    report.Add(std::string(path) + ": onClick target \"" + c.target + "\" of \"" +
                               b->gameObject()->name() + "\" has no receiver of \"" + c.method + "\"");
    }
    // Takes the whole test tree with it, so a check leaves no objects in the scene.
    Object::Destroy(holder);
    return report;
}

}  // namespace engine
