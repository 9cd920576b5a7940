#pragma once
// A scene with a few nodes and a renderer for tween tests; time starts at 0 and moves in the
// engine's frames.

#include "engine/render/mesh_renderer.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tweens.h"
#include "tests/support/test_world.h"

namespace tween_test {

class TweenFixture {
public:
    engine::Node& MakeNode(const char* name, engine::Vec3 position = {}) {
        engine::Node* node = world.Scene().CreateNode(name);
        node->SetLocalPosition(position);
        return *node;
    }
    engine::MeshRenderer& MakeRenderer(const char* name, int materials = 1) {
        engine::Node& node = MakeNode(name);
        auto* renderer = node.AddComponent<engine::MeshRenderer>();
        renderer->Materials().resize(static_cast<std::size_t>(materials));
        return *renderer;
    }
    // Plays frames until `seconds` more of game time have passed.
    void Advance(double seconds) { world.AdvanceGame(seconds); }
    std::size_t Alive() { return engine::tween::TweenManager::Current().AliveCount(); }

    testing_support::TestWorld world;
};

}  // namespace tween_test
