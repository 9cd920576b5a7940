#pragma once
// Prefabs: parsed node descriptions under content/, cached by path and instantiated on demand.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/base/value.h"
#include "engine/reflect/component_registry.h"

namespace engine {

struct PrefabAsset {
    std::string path;  // relative to the content directory
    Value root;        // one node description
};

using PrefabRef = std::shared_ptr<const PrefabAsset>;

// Loads (once) the prefab at a content-relative path; null with a message on failure.
PrefabRef LoadPrefab(const std::string& path, std::string& error);
void ClearPrefabCache();
// Whether the prefab's root declares a component whose type name passes `accepts`, itself or
// through the prefab it is an instance of; field-table checks use it to refuse a pool template
// of the wrong kind.
bool PrefabRootDeclares(const PrefabAsset& prefab,
                        const std::function<bool(std::string_view type)>& accepts);

// The same for a component of type T or of a registered type derived from it.
template <class T>
bool PrefabRootDeclares(const PrefabAsset& prefab) {
    return PrefabRootDeclares(prefab, ComponentRegistry::IsA<T>);
}

}  // namespace engine
