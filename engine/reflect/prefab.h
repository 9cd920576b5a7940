#pragma once
// Prefabs: parsed node descriptions under content/, cached by path and instantiated on demand.

#include <memory>
#include <string>
#include <string_view>

#include "engine/base/value.h"

namespace engine {

struct PrefabAsset {
    std::string path;  // relative to the content directory
    Value root;        // one node description
};

using PrefabRef = std::shared_ptr<const PrefabAsset>;

// Loads (once) the prefab at a content-relative path; null with a message on failure.
PrefabRef LoadPrefab(const std::string& path, std::string& error);
void ClearPrefabCache();
// Whether the prefab's root declares a component of this type, itself or through the prefab it
// is an instance of; field-table checks use it to refuse a pool template of the wrong kind.
bool PrefabRootDeclares(const PrefabAsset& prefab, std::string_view componentType);

}  // namespace engine
