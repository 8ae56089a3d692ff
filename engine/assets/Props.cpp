/*
 * Reads typed values out of one component's JSON object and falls back to the caller's default
 * when a key is absent or has the wrong type. The getters look keys up through Get, which also
 * notes each key asked for, so that UnreadKeys can afterwards list those nobody wanted. Faults go
 * through Problem to the report and the log, and reading carries on.
 */
#include "engine/assets/Props.h"

#include "engine/assets/MediaAssets.h"
#include "logger/Console.h"

namespace engine {

using nlohmann::json;

// A key counts as read even when it is absent, and an explicit null is treated as absent. The
// pointer leads into the caller's JSON, which must outlive this object.
const json* Props::Get(const char* key) const {
    read_.insert(key);
    auto it = j_.find(key);
    return it == j_.end() || it->is_null() ? nullptr : &*it;
}

const json* Props::Raw(const char* key) const {
    return Get(key);
}

// Asking counts as reading, so the key no longer shows up in UnreadKeys.
bool Props::Has(const char* key) const {
    return Get(key) != nullptr;
}

void Props::Problem(const std::string& what) const {
    std::string line = !where_.empty() ? where_ + ": " + what
                       : self_         ? "\"" + self_->name() + "\": " + what
                                       : what;
    if (report_) report_->Add(line);
    // where_ already starts with the word asset in the form the loaders use, so the prefix is
    // added only without it.
    Console::Write(Console::Level::Error, (where_.empty() ? "> asset " : "> ") + line);
}

float Props::Float(const char* key, float def) const {
    const json* v = Get(key);
    if (!v) return def;
    // Whole numbers pass as well: 2 is read as 2.0.
    if (!v->is_number()) {
        Problem(std::string(key) + " is not a number");
        return def;
    }
    return v->get<float>();
}

int Props::Int(const char* key, int def) const {
    const json* v = Get(key);
    if (!v) return def;
    // Stricter than Float: 2.0 is refused, since JSON stores it as a floating-point number.
    if (!v->is_number_integer()) {
        Problem(std::string(key) + " is not an integer");
        return def;
    }
    return v->get<int>();
}

bool Props::Bool(const char* key, bool def) const {
    const json* v = Get(key);
    if (!v) return def;
    if (!v->is_boolean()) {
        Problem(std::string(key) + " is not true or false");
        return def;
    }
    return v->get<bool>();
}

std::string Props::String(const char* key, std::string def) const {
    const json* v = Get(key);
    if (!v) return def;
    if (!v->is_string()) {
        Problem(std::string(key) + " is not a text");
        return def;
    }
    return v->get<std::string>();
}

Vector2 Props::Vec2(const char* key, Vector2 def) const {
    const json* v = Get(key);
    if (!v) return def;
    // The size is tested before the elements, so [0] and [1] are only touched when they exist.
    if (!v->is_array() || v->size() != 2 || !(*v)[0].is_number() || !(*v)[1].is_number()) {
        Problem(std::string(key) + " is not [x, y]");
        return def;
    }
    return {(*v)[0].get<float>(), (*v)[1].get<float>()};
}

Color Props::ColorValue(const char* key, Color def) const {
    const json* v = Get(key);
    if (!v) return def;
    auto c = v->is_string() ? ColorFromHex(v->get<std::string>()) : std::nullopt;
    if (!c) {
        Problem(std::string(key) + " is not a colour \"#rrggbb\" or \"#rrggbbaa\"");
        return def;
    }
    return *c;
}

// The result is the position in names, so their order must match what the caller does with the
// index: "rect" in {"none", "rect"} gives 1. Matching is case-sensitive.
int Props::Enum(const char* key, std::initializer_list<const char*> names, int def) const {
    const json* v = Get(key);
    if (!v) return def;
    std::string s = v->is_string() ? v->get<std::string>() : std::string();
    int i = 0;
    for (const char* n : names) {
        if (s == n) return i;
        ++i;
    }
    Problem(std::string(key) + ": unknown value \"" + s + "\"");
    return def;
}

std::shared_ptr<Sprite> Props::SpriteRef(const char* key) const {
    std::string path = String(key);
    if (path.empty()) return nullptr;
    auto sp = LoadSprite(path);
    if (!sp) Problem(std::string(key) + ": no sprite \"" + path + "\"");
    return sp;
}

// Loads the clip only to prove that it exists, and returns the name even when it does not.
std::string Props::Sound(const char* key) const {
    std::string name = String(key);
    if (!name.empty() && !LoadClip("Sound/" + name))
        Problem(std::string(key) + ": no sound \"" + name + "\"");
    return name;
}

// An absent key gives nullptr without a problem, so optional links stay quiet; a path that leads
// nowhere is reported.
GameObject* Props::Child(const char* key) const {
    const json* v = Get(key);
    if (!v) return nullptr;
    if (!v->is_string()) {
        Problem(std::string(key) + " is not a child path");
        return nullptr;
    }
    std::string path = v->get<std::string>();
    GameObject* go = path.empty() ? self_ : (self_ ? self_->Find(path) : nullptr);
    if (!go) Problem(std::string(key) + ": no child \"" + path + "\"");
    return go;
}

// Reports nothing itself; the caller has to handle nullptr.
GameObject* Props::FromRoot(const std::string& path) const {
    if (path.empty()) return root_;
    return root_ ? root_->Find(path) : nullptr;
}

// Meaningful only after the component has read its properties. "type" is left out because it names
// the component and is not one of its properties.
std::vector<std::string> Props::UnreadKeys() const {
    std::vector<std::string> out;
    for (auto it = j_.begin(); it != j_.end(); ++it)
        if (it.key() != "type" && !read_.count(it.key())) out.push_back(it.key());
    return out;
}

}  // namespace engine
