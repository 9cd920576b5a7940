/*
 * Loads prefab files as parsed JSON and caches them by path for the whole process.
 * PrefabRootDeclares uses the same loader to follow a root's chain of prefabs in search of a
 * component type.
 */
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

// As deep as the loader follows prefabs inside prefabs.
constexpr int kMaxPrefabDepth = 16;

bool DeclaresComponent(const Value& node, const std::function<bool(std::string_view)>& accepts) {
    const Value* components = node.Find("components");
    if (!components || !components->IsArray()) return false;
    for (const Value& c : components->AsArray())
        if (const Value* type = c.Find("type"); type && type->IsString())
            if (accepts(type->AsString())) return true;
    return false;
}
}  // namespace

PrefabRef LoadPrefab(const std::string& path, std::string& error) {
    // A hit never touches the disk, so an edited file is seen only after ClearPrefabCache. The key
    // is the path as given, so two spellings of one file are cached separately.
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
    // Cached only once parsed, so a failed load is tried again next time.
    Cache()[path] = asset;
    return asset;
}

bool PrefabRootDeclares(const PrefabAsset& prefab,
                        const std::function<bool(std::string_view type)>& accepts) {
    const Value* node = &prefab.root;
    // Holds the asset that `node` points into while the chain is followed.
    PrefabRef inner;
    // The limit also ends a cycle: a prefab naming itself is visited 16 times, then the answer is
    // false.
    for (int depth = 0; depth < kMaxPrefabDepth && node->IsObject(); ++depth) {
        if (DeclaresComponent(*node, accepts)) return true;
        const Value* path = node->Find("prefab");
        std::string error;
        // A prefab that cannot be loaded counts as not declaring the component; its error is
        // dropped here.
        if (!path || !path->IsString() || !(inner = LoadPrefab(path->AsString(), error)))
            return false;
        node = &inner->root;
    }
    return false;
}

void ClearPrefabCache() {
    Cache().clear();
}

}  // namespace engine
