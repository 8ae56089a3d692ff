/*
 * Turns asset names into files under one folder, and into typed objects. Resolve checks a name as
 * text, tries it with extensions, and has the file it finds checked again with links followed
 * before any bytes are read. Typed loads look up a loader by type and keep what it makes in a
 * cache keyed by type and name. The folder, the loader table and the cache are process-wide and
 * have no lock, so FetchAsync's worker thread gets a finished path and touches none of them.
 * Changing the folder or registering a loader empties the cache.
 */
#include "engine/assets/Resources.h"

#include <algorithm>
#include <fstream>
#include <future>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"

#ifndef RIVERTOWN_DEFAULT_ASSET_DIR
#define RIVERTOWN_DEFAULT_ASSET_DIR "assets"
#endif

namespace engine {
namespace {
std::string g_folder;
// Built on first use, so it also works during static initialisation. The type is part of the key
// because one name may be loaded as two types.
std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>>& Cache() {
    static std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> cache;
    return cache;
}

bool Refuse(std::string_view path) {
    if (Resources::IsValidPath(path)) return false;
    Debug::LogError("refused asset path \"" + std::string(path) + "\"");
    return true;
}

bool IsFile(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::is_regular_file(p, ec);
}

// The absolute form with links followed, without a trailing separator; empty when it cannot be found.
std::filesystem::path Real(const std::filesystem::path& p) {
    std::error_code ec;
    std::filesystem::path r = std::filesystem::weakly_canonical(std::filesystem::absolute(p, ec), ec);
    if (ec) return {};
    // A trailing separator would add an empty last component and upset the comparison in
    // LiesInside.
    if (!r.has_filename()) r = r.parent_path();
    return r;
}

bool LiesInside(const std::filesystem::path& root, const std::filesystem::path& file) {
    std::filesystem::path r = Real(root), f = Real(file);
    if (r.empty() || f.empty()) return false;
    // Compares whole components, not characters: with root /a/assets, /a/assets/x is inside but
    // /a/assets2/x is not. The root must be used up and the file must have something left, so the
    // root itself does not count.
    auto [ri, fi] = std::mismatch(r.begin(), r.end(), f.begin(), f.end());
    return ri == r.end() && fi != f.end();
}
}  // namespace

std::optional<std::filesystem::path> Resources::Inside(const std::filesystem::path& root,
                                                       std::string_view rel) {
    if (Refuse(rel)) return std::nullopt;
    std::filesystem::path p = root / std::string(rel);
    if (!LiesInside(root, p)) {
        Debug::LogError("refused asset path \"" + std::string(rel) + "\": it leads outside the asset folder");
        return std::nullopt;
    }
    return p;
}

std::optional<std::string> Resources::ReadWholeFile(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string data(static_cast<size_t>(size), '\0');
    // Reading exactly size bytes does not set eof, so the loop below runs once more and finds
    // nothing. A file that shrank does set it, and the resize drops the unread tail.
    in.read(data.data(), static_cast<std::streamsize>(size));
    data.resize(static_cast<size_t>(in.gcount()));
    // A file that grew since its size was taken: the rest as well.
    if (!in.eof()) {
        char more[4096];
        while (in.read(more, sizeof more) || in.gcount() > 0)
            data.append(more, static_cast<size_t>(in.gcount()));
    }
    if (in.bad()) return std::nullopt;
    return data;
}

std::string Resources::assetFolder() {
    return g_folder.empty() ? std::string(RIVERTOWN_DEFAULT_ASSET_DIR) : g_folder;
}

void Resources::SetAssetFolder(std::string folder) {
    g_folder = std::move(folder);
    // Cache keys do not hold the folder, so old entries would answer for the new one.
    ClearCache();
}

bool Resources::IsValidPath(std::string_view path) {
    if (path.empty()) return false;
    size_t start = 0;
    // The bound is <= so that a trailing slash is seen: for "a/" the second round starts at 2, the
    // size, and finds an empty part. "a/b" ends with start at 4, past its size of 3.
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
    const std::filesystem::path root = assetFolder();
    std::string name(path);
    // Round 0 tries the bare name, round i the extension i - 1: "GUI/Home" with {".json"} tries
    // "GUI/Home", then "GUI/Home.json". The first file found decides; if Inside refuses it, later
    // extensions are not tried.
    for (size_t i = 0; i <= extensions.size(); ++i) {
        std::string candidate = i == 0 ? name : name + std::string(extensions.begin()[i - 1]);
        if (!IsFile(root / candidate)) continue;
        return Inside(root, candidate);
    }
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    auto file = Resolve(path, {".txt", ".json", ".bytes"});
    if (!file) return std::nullopt;
    return ReadWholeFile(*file);
}

std::optional<nlohmann::json> Resources::LoadJson(std::string_view path) {
    auto file = Resolve(path, {".json"});
    if (!file) return std::nullopt;
    auto text = ReadWholeFile(*file);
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

// Load casts the result back to T without a check. That holds because RegisterLoader files each
// loader under the same typeid that is looked up here.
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
    // Only successes are kept, so a missing asset is looked for again on the next load.
    if (asset) cache.emplace(std::move(key), asset);
    return asset;
}

void Resources::PostLoad(std::type_index type, std::string path, std::shared_ptr<Request> req,
                         std::shared_ptr<void>* slot) {
    // slot points into the request that LoadAsync made; capturing req keeps it alive until the
    // task has run. The slot is filled before the request completes, so a waiting routine finds
    // the asset there.
    Engine::Instance().Post([type, path = std::move(path), req, slot] {
        // A loader that throws still completes the request, so the waiting routine goes on.
        try {
            *slot = LoadErased(type, path);
        } catch (const std::exception& e) {
            Debug::LogError("asset \"" + path + "\" cannot be loaded: " + e.what());
            req->Fail("asset \"" + path + "\" cannot be loaded: " + e.what());
            return;
        }
        if (*slot)
            req->Complete("");
        else
            req->Fail("asset \"" + path + "\" not found");
    });
}

RequestPtr Resources::FetchAsync(std::string_view path) {
    auto req = std::make_shared<Request>();
    Engine& engine = Engine::Instance();
    std::optional<std::filesystem::path> inside = Inside(assetFolder(), path);
    if (!inside) {
        // Posted rather than failed here, so the caller holds the request before it fails.
        engine.Post([req, p = std::string(path)] { req->Fail("refused asset path \"" + p + "\""); });
        return req;
    }
    // The async policy matters: a deferred task would never report ready to the poller. The future
    // is shared because it cannot be copied, and letting go of its last owner waits for the read
    // to end.
    auto future = std::make_shared<std::future<std::optional<std::string>>>(std::async(
        std::launch::async, [file = *inside] { return IsFile(file) ? ReadWholeFile(file) : std::nullopt; }));
    engine.AddPoller([req, future, p = std::string(path)] {
        // A zero wait only asks for the state, so the frame is not held up.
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
