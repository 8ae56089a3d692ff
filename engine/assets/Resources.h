#pragma once
// Assets by path from the packaged asset folder (build/<preset>/assets, or --assets-dir).
//
// A path is a relative name made of ASCII letters, digits, "_", "-", "." and "/", whose parts are
// non-empty and neither "." nor "..": "GUI/UIHomePanel", "AtlasUI/ItemIcon/101". Anything else (absolute,
// "..", a backslash, an empty part, other characters) is refused: an error line on the console, nothing
// loaded. So is a name whose file, links followed, lies outside the asset folder. A missing asset gives
// nothing, silently (callers decide what to say).
//
// Paths name assets without their extension, as the game writes them; each loader tries its own
// extensions (Resolve). Typed assets come from loaders that later layers register:
//   Resources::RegisterLoader<Sprite>([](std::string_view path) -> std::shared_ptr<Sprite> {...});
//   std::shared_ptr<Sprite> s = Resources::Load<Sprite>("AtlasUI/ItemIcon/101");  // cached per path
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Request.h"

namespace engine {

class Resources {
  public:
    static std::string assetFolder();                // default: the build's packaged folder
    static void SetAssetFolder(std::string folder);  // "" restores the default

    static bool IsValidPath(std::string_view path);
    // root / rel when rel keeps the path rule and what it names (links followed, existing or not) lies
    // inside root; nullopt, logged, otherwise. Every name read from an asset goes through this.
    static std::optional<std::filesystem::path> Inside(const std::filesystem::path& root,
                                                       std::string_view rel);
    // The whole file in one read; nullopt when it cannot be opened or read.
    static std::optional<std::string> ReadWholeFile(const std::filesystem::path& file);
    // The packaged file for path: path itself when it is a file, else path + the first extension that
    // names a file (extensions with their dot: ".json"). A refused path is logged.
    static std::optional<std::filesystem::path> Resolve(
        std::string_view path, std::initializer_list<std::string_view> extensions = {});

    // Text or bytes of path, path.txt, path.json or path.bytes.
    static std::optional<std::string> LoadText(std::string_view path);
    static std::optional<std::string> LoadBytes(std::string_view path) { return LoadText(path); }
    // path or path.json, parsed; a parse error is logged and gives nothing.
    static std::optional<nlohmann::json> LoadJson(std::string_view path);

    template <class T>
    static void RegisterLoader(std::function<std::shared_ptr<T>(std::string_view path)> loader) {
        Loaders()[typeid(T)] = [loader](std::string_view p) -> std::shared_ptr<void> { return loader(p); };
        ClearCache();
    }
    template <class T>
    static std::shared_ptr<T> Load(std::string_view path) {
        return std::static_pointer_cast<T>(LoadErased(typeid(T), path));
    }
    // The asynchronous form: completes on a later frame; asset() is null when nothing was loaded.
    template <class T>
    class AssetRequest : public Request {
      public:
        std::shared_ptr<T> asset() const { return std::static_pointer_cast<T>(asset_); }

      private:
        friend class Resources;
        std::shared_ptr<void> asset_;
    };
    template <class T>
    static std::shared_ptr<AssetRequest<T>> LoadAsync(std::string_view path) {
        auto req = std::make_shared<AssetRequest<T>>();
        PostLoad(typeid(T), std::string(path), req, &req->asset_);
        return req;
    }

    // The bytes of the packaged file at exactly path, read off the main thread; the request completes
    // on a later frame (fails with a reason for a refused or missing path). Needs a running Engine.
    static RequestPtr FetchAsync(std::string_view path);

    static void ClearCache();

  private:
    using ErasedLoader = std::function<std::shared_ptr<void>(std::string_view)>;
    static std::map<std::type_index, ErasedLoader>& Loaders();
    static std::shared_ptr<void> LoadErased(std::type_index type, std::string_view path);
    static void PostLoad(std::type_index type, std::string path, std::shared_ptr<Request> req,
                         std::shared_ptr<void>* slot);
};

}  // namespace engine
