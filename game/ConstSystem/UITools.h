#pragma once
// Helpers every panel uses: children by name path, icons, and colour markup of texts.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/render/Graphics.h"
#include "logger/Logger.h"

// Icon folders under "AtlasUI/" (and "Scene/" for the figure's equipment); the folder is the name.
enum class IconPath { ItemIcon = 1, TongYong = 2, Jianzhu = 3, Juese = 4, zhuangbei = 5 };

std::string_view IconPathName(IconPath p);

namespace uitools_detail {
std::string Demangle(const char* name);
void LogMissingComponent(const std::string& typeName, const std::string& objectName);
}  // namespace uitools_detail

class UITools {
  public:
    // The first direct child of that name, or nullptr.
    static engine::GameObject* GetChildObject(std::string_view name, const engine::GameObject* parent);
    // Walks a slash path one direct child per part; logs the path and gives nullptr when a part is missing.
    static engine::GameObject* GetGameObject(std::string_view path, const engine::GameObject* root);
    template <class T>
    static T* GetUIComponent(std::string_view path, const engine::GameObject* root) {
        engine::GameObject* go = GetGameObject(path, root);
        if (!go) return nullptr;
        T* c = go->GetComponent<T>();
        if (!c) uitools_detail::LogMissingComponent(uitools_detail::Demangle(typeid(T).name()), go->name());
        return c;
    }

    // "AtlasUI/<folder>/<name>", or the placeholder "AtlasUI/ItemIcon/nullpic" (logged).
    static std::shared_ptr<engine::Sprite> IconLoad(IconPath path, std::string_view name);
    // "Scene/<folder>/<name>", or a transparent copy of the placeholder (never the shared one).
    static std::shared_ptr<engine::Sprite> SceneIconLoad(IconPath path, std::string_view name);

    // Colour codes: "r" #aa0000, "rh" #ff0000, "g" #007700, "gh" #00ff00, "y" #eeee00; others unchanged.
    static std::string FontColor(std::string_view text, std::string_view code);
    // Only "r", "g" and "y" colour a number; it is always given in decimal.
    static std::string FontColor(int32_t num, std::string_view code);
    // "[r…]", "[g…]" or "[…]" markup into colour tags; only one kind of opening mark per text.
    static std::string StringReplace(std::string_view text);
    // "id,count;…" into goods names with "×" and the count, items with id or count 0 or less skipped.
    static std::string StringGoodMzNum(std::string_view goodsCountList);
};
