#include "engine/reflect/prefab.h"

#include <filesystem>
#include <map>

#include "engine/runtime/engine.h"

namespace engine {
namespace {
std::map<std::string, PrefabRef>& Cache() {
    static std::map<std::string, PrefabRef> cache;
    return cache;
}
}  // namespace

PrefabRef LoadPrefab(const std::string& path, std::string& error) {
    if (auto it = Cache().find(path); it != Cache().end()) return it->second;
    std::filesystem::path full = path;
    if (Engine::HasCurrent() && full.is_relative())
        full = std::filesystem::path(Engine::Current().Config().contentDirectory) / path;
    std::string text;
    if (!ReadTextFile(full.string(), text, error)) {
        error = "prefab '" + path + "': " + error;
        return nullptr;
    }
    auto asset = std::make_shared<PrefabAsset>();
    asset->path = path;
    if (!ParseJson(text, asset->root, error)) {
        error = "prefab '" + path + "': " + error;
        return nullptr;
    }
    Cache()[path] = asset;
    return asset;
}

void ClearPrefabCache() {
    Cache().clear();
}

}  // namespace engine
