#include "engine/assets/InterfaceAsset.h"

#include <fstream>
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

struct Built {
    const json* node;
    GameObject* go;
    std::vector<std::pair<const json*, Component*>> components;
};

Vector2 V2(const json& j, const char* key, Vector2 def, AssetReport* report, const std::string& where) {
    auto it = j.find(key);
    if (it == j.end()) return def;
    if (!it->is_array() || it->size() < 2 || !(*it)[0].is_number() || !(*it)[1].is_number()) {
        if (report) report->Add(where + ": " + key + " is not [x, y]");
        return def;
    }
    return {(*it)[0].get<float>(), (*it)[1].get<float>()};
}

void Problem(AssetReport* report, const std::string& what) {
    if (report) report->Add(what);
    Debug::LogError("> asset " + what);
}

// Phase one: objects and placement, parents before children (a child's place depends on its
// parent's rectangle).
GameObject* BuildObjects(const json& node, GameObject* parent, bool rectKind, AssetReport* report,
                         std::vector<Built>& out) {
    if (!node.is_object() || !node.contains("name") || !node["name"].is_string()) {
        Problem(report, "a node without a name under \"" + (parent ? parent->name() : std::string()) + "\"");
        return nullptr;
    }
    std::string name = node["name"].get<std::string>();
    bool isRect = node.contains("rect") ? true : node.contains("transform") ? false : rectKind;
    GameObject* go =
        isRect ? GameObject::Create<RectTransform>(name, parent) : GameObject::Create(name, parent);
    if (node.contains("tag")) go->SetTag(node.value("tag", std::string("Untagged")));
    if (auto* rt = dynamic_cast<RectTransform*>(go->transform()); rt && node.contains("rect")) {
        const json& r = node["rect"];
        rt->SetAnchorMin(V2(r, "anchorMin", {0.5f, 0.5f}, report, name));
        rt->SetAnchorMax(V2(r, "anchorMax", {0.5f, 0.5f}, report, name));
        rt->SetPivot(V2(r, "pivot", {0.5f, 0.5f}, report, name));
        rt->SetSizeDelta(V2(r, "size", {100, 100}, report, name));
        rt->SetAnchoredPosition(V2(r, "pos", {0, 0}, report, name));
        if (r.contains("offsetMin")) rt->SetOffsetMin(V2(r, "offsetMin", {0, 0}, report, name));
        if (r.contains("offsetMax")) rt->SetOffsetMax(V2(r, "offsetMax", {0, 0}, report, name));
        Vector2 s = V2(r, "scale", {1, 1}, report, name);
        rt->SetLocalScale({s.x, s.y, 1});
        rt->SetRotationZ(r.value("rotation", 0.0f));
    } else if (node.contains("transform")) {
        const json& t = node["transform"];
        if (auto it = t.find("pos"); it != t.end() && it->is_array() && it->size() >= 2) {
            go->transform()->SetLocalPosition({(*it)[0].get<float>(), (*it)[1].get<float>(),
                                               it->size() > 2 ? (*it)[2].get<float>() : 0.0f});
        }
        Vector2 s = V2(t, "scale", {1, 1}, report, name);
        go->transform()->SetLocalScale({s.x, s.y, 1});
        go->transform()->SetLocalRotation(Quaternion::EulerZ(t.value("rotation", 0.0f)));
    }
    out.push_back({&node, go, {}});
    if (auto it = node.find("children"); it != node.end()) {
        if (!it->is_array()) {
            Problem(report, "\"" + name + "\": children is not a list");
        } else {
            std::set<std::string> names;
            for (const json& c : *it) {
                if (c.is_object() && c.contains("name") && c["name"].is_string() &&
                    !names.insert(c["name"].get<std::string>()).second)
                    Problem(report,
                            "\"" + name + "\": two children named \"" + c["name"].get<std::string>() + "\"");
                BuildObjects(c, go, isRect, report, out);
            }
        }
    }
    return go;
}

struct Store {
    Ref<GameObject> holder;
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
    static const bool done = [] {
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

GameObject* BuildAssetTree(const json& root, GameObject* parent, AssetReport* report) {
    RegisterEngineComponents();
    std::vector<Built> built;
    bool rectKind = parent && dynamic_cast<RectTransform*>(parent->transform());
    GameObject* top = BuildObjects(root, parent, rectKind, report, built);
    if (!top) return nullptr;
    // Phase two: every component first, so that properties may name components of any node.
    for (Built& b : built) {
        auto it = b.node->find("components");
        if (it == b.node->end()) continue;
        if (!it->is_array()) {
            Problem(report, "\"" + b.go->name() + "\": components is not a list");
            continue;
        }
        for (const json& c : *it) {
            std::string type = c.is_object() ? c.value("type", std::string()) : std::string();
            if (!ComponentRegistry::Has(type)) {
                Problem(report, "\"" + b.go->name() + "\": unknown component type \"" + type + "\"");
                continue;
            }
            if (Component* comp = b.go->AddComponent(type)) b.components.emplace_back(&c, comp);
        }
    }
    for (Built& b : built) {
        if (b.node->contains("active")) b.go->SetActive(b.node->value("active", true));
        for (auto& [j, comp] : b.components) {
            Props props(*j, b.go, top, report);
            if (auto* s = dynamic_cast<SerializedComponent*>(comp)) s->LoadProperties(props);
            if (j->contains("enabled")) comp->SetEnabled(props.Bool("enabled", true));
            for (const std::string& k : props.UnreadKeys())
                Problem(report, "\"" + b.go->name() + "\": " + (*j)["type"].get<std::string>() +
                                    " has no property \"" + k + "\"");
        }
    }
    return top;
}

GameObject* LoadPrefab(std::string_view path) {
    Store& s = store();
    if (!s.holder) {
        // Templates live under an inactive holder: nothing of theirs wakes until copied.
        s.holder = GameObject::Create("__Templates");
        s.holder->SetActive(false);
        s.prefabs.clear();
    }
    if (auto it = s.prefabs.find(path); it != s.prefabs.end() && it->second) return it->second.get();
    json j;
    if (!ReadJson(path, j)) return nullptr;
    AssetReport report;
    GameObject* go = BuildAssetTree(j, s.holder.get(), &report);
    if (go) s.prefabs[std::string(path)] = go;
    return go;
}

std::shared_ptr<PrefabRequest> LoadPrefabAsync(std::string_view path) {
    auto req = std::make_shared<PrefabRequest>();
    Engine::Instance().Post([req, p = std::string(path)] {
        req->prefab_ = LoadPrefab(p);
        if (req->prefab_) {
            req->Complete("");
        } else {
            req->Fail("asset \"" + p + "\" not found");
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
    GameObject* holder = GameObject::Create("__Loading");
    holder->SetActive(false);
    AssetReport report;
    GameObject* top = BuildAssetTree(j, holder, &report);
    if (top) {
        std::vector<GameObject*> kids;
        for (int i = 0; i < top->childCount(); ++i) kids.push_back(top->GetChild(i));
        GameObject::MakeRootsTogether(kids);
    }
    Object::Destroy(holder);
    return top != nullptr;
}

AssetReport CheckAsset(std::string_view path) {
    AssetReport report;
    json j;
    if (!ReadJson(path, j)) {
        report.Add("cannot read \"" + std::string(path) + "\"");
        return report;
    }
    GameObject* holder = GameObject::Create("__Check");
    holder->SetActive(false);
    BuildAssetTree(j, holder, &report);
    Object::Destroy(holder);
    return report;
}

}  // namespace engine
