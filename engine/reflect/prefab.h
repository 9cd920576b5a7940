#pragma once
// Prefabs: parsed node descriptions under content/, cached by path and instantiated on demand.

#include <memory>
#include <string>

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

}  // namespace engine
