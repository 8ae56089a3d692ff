/*
 * Finds interface objects by path, loads icons with a fallback, and turns game texts into coloured
 * markup. GetGameObject takes a path apart and leaves each step to GetChildObject, giving up at
 * the first missing part. Both icon loaders build their path from the folder name and fall back on
 * the same placeholder picture. The text helpers work on copies and return new strings, so nothing
 * here keeps state between calls.
 */
#include "ConstSystem/UITools.h"

#include <cxxabi.h>

#include <charconv>
#include <cstdlib>
#include <vector>

#include "engine/assets/MediaAssets.h"
#include "GameScript/UI/CangkuPanel/UICangkuManage.h"
#include "GameScript/UI/GoodsCountList.h"
#include "engine/core/Parse.h"

namespace {

void ReplaceAll(std::string& s, std::string_view from, std::string_view to) {
    // The search resumes behind the inserted text, so a replacement that contains the searched
    // mark is not replaced again. The mark must not be empty.
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
}

const char* TagColour(std::string_view code) {
    if (code == "r") return "#aa0000";
    if (code == "rh") return "#ff0000";
    if (code == "g") return "#007700";
    if (code == "gh") return "#00ff00";
    if (code == "y") return "#eeee00";
    // Null tells FontColor to return the text without tags.
    return nullptr;
}

}  // namespace

std::string_view IconPathName(IconPath p) {
    switch (p) {
        case IconPath::ItemIcon:
            return "ItemIcon";
        case IconPath::TongYong:
            return "TongYong";
        case IconPath::Jianzhu:
            return "Jianzhu";
        case IconPath::Juese:
            return "Juese";
        case IconPath::zhuangbei:
            return "zhuangbei";
    }
    // Reached only by a value outside the enum, such as a number cast to it.
    return "ItemIcon";
}

namespace uitools_detail {

std::string Demangle(const char* name) {
    int status = 0;
    // The demangler allocates the buffer with malloc, so it is copied into a string and then freed
    // here. If it fails, the raw name is used, and freeing null does nothing.
    char* d = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    std::string out = status == 0 && d ? d : name;
    std::free(d);
    return out;
}

void LogMissingComponent(const std::string& typeName, const std::string& objectName) {
    Logger::LogErrorFormat("Component \"{0}\" is missing on \"{1}\".", typeName, objectName);
}

}  // namespace uitools_detail

engine::GameObject* UITools::GetChildObject(std::string_view name, const engine::GameObject* parent) {
    if (!parent) return nullptr;
    for (int i = 0; i < parent->childCount(); ++i) {
        engine::GameObject* c = parent->GetChild(i);
        if (c->name() == name) return c;
    }
    return nullptr;
}

engine::GameObject* UITools::GetGameObject(std::string_view path, const engine::GameObject* root) {
    const engine::GameObject* at = root;
    size_t start = 0;
    // For "a/b" the first pass looks for "a" under the root, the second for "b" under that child,
    // and then the missing slash ends the loop. A null root skips the loop and is logged like a
    // bad path.
    while (at) {
        size_t slash = path.find('/', start);
        std::string_view part =
            path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        at = GetChildObject(part, at);
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    if (!at) Logger::LogErrorFormat("Cascade Name  \"{0}\"  is  an  invalid node path.", path);
    return const_cast<engine::GameObject*>(at);
}

std::string UITools::FontColor(std::string_view text, std::string_view code) {
    const char* c = TagColour(code);
    if (!c) return std::string(text);
    return std::string("<color=") + c + ">" + std::string(text) + "</color>";
}

std::string UITools::FontColor(int32_t num, std::string_view code) {
    // The bright codes "rh" and "gh" colour texts but leave a number plain.
    if (code == "r" || code == "g" || code == "y") return FontColor(std::to_string(num), code);
    return std::to_string(num);
}

std::string UITools::StringReplace(std::string_view text) {
    std::string s(text);
    // The lettered marks are tested before the bare bracket, which would match them too and leave
    // the letter in the text. "[r5]" becomes "<color=#aa0000>5</color>". In a text with both "[r"
    // and "[g", only "[r" is turned into a tag.
    if (s.find("[r") != std::string::npos) {
        ReplaceAll(s, "[r", "<color=#aa0000>");
    } else if (s.find("[g") != std::string::npos) {
        ReplaceAll(s, "[g", "<color=#007700>");
    } else if (s.find('[') != std::string::npos) {
        ReplaceAll(s, "[", "<color=#aa0000>");
    }
    ReplaceAll(s, "]", "</color>");
    return s;
}

std::shared_ptr<engine::Sprite> UITools::IconLoad(IconPath path, std::string_view name) {
    std::string full = "AtlasUI/" + std::string(IconPathName(path)) + "/" + std::string(name);
    if (auto sp = engine::LoadSprite(full)) return sp;
    Logger::Log("Not Find Pic:" + std::string(name));
    // The result can still be null if the placeholder does not load either.
    return engine::LoadSprite("AtlasUI/ItemIcon/nullpic");
}

std::shared_ptr<engine::Sprite> UITools::SceneIconLoad(IconPath path, std::string_view name) {
    std::string full = "Scene/" + std::string(IconPathName(path)) + "/" + std::string(name);
    if (auto sp = engine::LoadSprite(full)) return sp;
    auto placeholder = engine::LoadSprite("AtlasUI/ItemIcon/nullpic");
    if (!placeholder) return nullptr;
    // A copy: interface icons share the placeholder and must stay visible.
    auto clear = std::make_shared<engine::Sprite>(*placeholder);
    // Only alpha is zero, so the picture keeps its size but draws nothing.
    clear->tint = engine::Color(1, 1, 1, 0);
    return clear;
}

std::string UITools::StringGoodMzNum(std::string_view list) {
    std::string out;
    // Entries are joined without a separator: goods 3 with count 2 and goods 5 with count 0 give
    // just the name of 3 followed by "×2".
    for (const GoodsCount& g : GoodsCountList::Read(list))
        if (g.goodid > 0 && g.count > 0)
            out += UICangkuManage::GoodName(g.goodid) + "×" + std::to_string(g.count);
    return out;
}
