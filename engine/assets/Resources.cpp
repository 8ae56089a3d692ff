#include "engine/assets/Resources.h"

#include <fstream>
#include <future>
#include <iterator>
#include <sstream>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"

#ifndef RIVERTOWN_DEFAULT_ASSET_DIR
#define RIVERTOWN_DEFAULT_ASSET_DIR "assets"
#endif

namespace engine {
namespace {
std::string g_folder;
std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>>& Cache() {
    static std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> cache;
    return cache;
}

bool Refuse(std::string_view path) {
    if (Resources::IsValidPath(path)) return false;
    Debug::LogError("refused asset path \"" + std::string(path) + "\"");
    return true;
}

std::optional<std::string> ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return std::nullopt;
    std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return data;
}

bool IsFile(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::is_regular_file(p, ec);
}
}  // namespace

std::string Resources::assetFolder() {
    return g_folder.empty() ? std::string(RIVERTOWN_DEFAULT_ASSET_DIR) : g_folder;
}

void Resources::SetAssetFolder(std::string folder) {
    g_folder = std::move(folder);
    ClearCache();
}

bool Resources::IsValidPath(std::string_view path) {
    if (path.empty()) return false;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        for (char c : part) {
            bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      c == '_' || c == '-' || c == '.';
            if (!ok) return false;
        }
        start = end + 1;
    }
    return true;
}

std::optional<std::filesystem::path> Resources::Resolve(std::string_view path,
                                                        std::initializer_list<std::string_view> extensions) {
    if (Refuse(path)) return std::nullopt;
    std::filesystem::path base = std::filesystem::path(assetFolder()) / std::string(path);
    if (IsFile(base)) return base;
    for (auto ext : extensions) {
        std::filesystem::path p = base;
        p += std::string(ext);
        if (IsFile(p)) return p;
    }
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    auto file = Resolve(path, {".txt", ".json", ".bytes"});
    if (!file) return std::nullopt;
    return ReadFile(*file);
}

std::optional<nlohmann::json> Resources::LoadJson(std::string_view path) {
    auto file = Resolve(path, {".json"});
    if (!file) return std::nullopt;
    auto text = ReadFile(*file);
    if (!text) return std::nullopt;
    try {
        return nlohmann::json::parse(*text);
    } catch (const nlohmann::json::exception& e) {
        Debug::LogError("asset \"" + std::string(path) + "\" is not valid JSON: " + e.what());
        return std::nullopt;
    }
}

std::map<std::type_index, Resources::ErasedLoader>& Resources::Loaders() {
    static std::map<std::type_index, ErasedLoader> loaders;
    return loaders;
}

std::shared_ptr<void> Resources::LoadErased(std::type_index type, std::string_view path) {
    if (Refuse(path)) return nullptr;
    auto key = std::make_pair(type, std::string(path));
    auto& cache = Cache();
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    auto loader = Loaders().find(type);
    if (loader == Loaders().end()) {
        Debug::LogError("no loader for the asset type of \"" + std::string(path) + "\"");
        return nullptr;
    }
    std::shared_ptr<void> asset = loader->second(path);
    if (asset) cache.emplace(std::move(key), asset);
    return asset;
}

void Resources::PostLoad(std::type_index type, std::string path, std::shared_ptr<Request> req,
                         std::shared_ptr<void>* slot) {
    Engine::Instance().Post([type, path = std::move(path), req, slot] {
        *slot = LoadErased(type, path);
        if (*slot)
            req->Complete("");
        else
            req->Fail("asset \"" + path + "\" not found");
    });
}

RequestPtr Resources::FetchAsync(std::string_view path) {
    auto req = std::make_shared<Request>();
    Engine& engine = Engine::Instance();
    if (Refuse(path)) {
        engine.Post([req, p = std::string(path)] { req->Fail("refused asset path \"" + p + "\""); });
        return req;
    }
    std::filesystem::path file = std::filesystem::path(assetFolder()) / std::string(path);
    auto future = std::make_shared<std::future<std::optional<std::string>>>(
        std::async(std::launch::async, [file] { return IsFile(file) ? ReadFile(file) : std::nullopt; }));
    engine.AddPoller([req, future, p = std::string(path)] {
        if (future->wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
        auto data = future->get();
        if (data)
            req->Complete(std::move(*data));
        else
            req->Fail("packaged file \"" + p + "\" not found");
        return true;
    });
    return req;
}

void Resources::ClearCache() {
    Cache().clear();
}

}  // namespace engine
