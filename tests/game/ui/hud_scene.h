#pragma once
// The HUD prefab in a scene of its own, with readers of what the player would see.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"
#include "tests/support/test_world.h"

namespace ui_test {

// `overrides`: a JSON object of the prefab's "overrides", or empty.
inline std::string HudScene(const std::string& overrides = "", const std::string& extra = "") {
    std::string hud = R"({"name": "HUD", "prefab": "prefabs/ui/hud.prefab.json")";
    if (!overrides.empty()) hud += R"(, "overrides": )" + overrides;
    return R"({"name": "level", "nodes": [)" + hud + "}" + extra + "]}";
}

class HudTest : public ::testing::Test {
protected:
    void LoadHud(const std::string& overrides = "", const std::string& extra = "") {
        world.LoadText(HudScene(overrides, extra));
    }

    engine::Node& Node(const std::string& path) {
        engine::Node* node = world.Scene().Find(path);
        if (!node) throw std::runtime_error("no node " + path);
        return *node;
    }
    template <class T>
    T& Get(const std::string& path) {
        T* component = Node(path).GetComponent<T>();
        if (!component) throw std::runtime_error("no " + std::string(T::kTypeName) + " on " + path);
        return *component;
    }
    engine::UiSystem& ui() { return engine::UiSystem::Current(); }

    testing_support::TestWorld world;
};

}  // namespace ui_test
