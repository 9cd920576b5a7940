/*
 * Checks that a node can be given a world scale whatever its ancestors' scales are. The expected
 * local scale is the target divided, axis by axis, by the combined scale of the parents.
 */
#include "game/core/transform_extensions.h"

#include <gtest/gtest.h>

#include "engine/runtime/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace {

using engine::Vec3;

TEST(SetGlobalScale, DividesOutTheParentsScale) {
    struct Case {
        Vec3 parentScale;
        Vec3 childLocalBefore;
        Vec3 target;
        Vec3 expectedLocal;
    };
    // For the first case, target {1, 2, 1} over parent {2, 2, 2} gives {0.5, 1, 0.5}; for the
    // last, {2, 2, 2} over {1, 4, 0.5} gives {2, 0.5, 4}.
    const Case cases[] = {
        {{2, 2, 2}, {1, 1, 1}, {1, 2, 1}, {0.5f, 1, 0.5f}},
        // A stale local scale must not leak into the result.
        {{2, 2, 2}, {3, 7, 5}, {1, 2, 1}, {0.5f, 1, 0.5f}},
        {{1, 4, 0.5f}, {1, 1, 1}, {2, 2, 2}, {2, 0.5f, 4}},
    };
    engine::Engine engine;
    for (const Case& c : cases) {
        engine::Node* parent = engine.ActiveScene().CreateNode("Parent");
        engine::Node* child = engine.ActiveScene().CreateNode("Child", parent);
        parent->SetLocalScale(c.parentScale);
        child->SetLocalScale(c.childLocalBefore);

        game::TransformExtensions::SetGlobalScale(*child, c.target);

        EXPECT_TRUE(engine::NearlyEqual(child->LocalScale(), c.expectedLocal));
        // Reads the world scale back as well, so the result is checked independently of the
        // expected local values.
        EXPECT_TRUE(engine::NearlyEqual(child->LossyScale(), c.target));
    }
}

TEST(SetGlobalScale, UnderNestedParentsAllAncestorsCount) {
    engine::Engine engine;
    engine::Node* root = engine.ActiveScene().CreateNode("Root");
    engine::Node* middle = engine.ActiveScene().CreateNode("Middle", root);
    engine::Node* leaf = engine.ActiveScene().CreateNode("Leaf", middle);
    root->SetLocalScale({2, 2, 2});
    middle->SetLocalScale({1, 3, 1});

    game::TransformExtensions::SetGlobalScale(*leaf, {1, 2, 1});

    // The ancestors combine to {2, 6, 2}, so y becomes 2 / 6 = 1/3; dividing by the direct parent
    // alone would give 2/3.
    EXPECT_TRUE(engine::NearlyEqual(leaf->LocalScale(), {0.5f, 1.0f / 3.0f, 0.5f}));
}

}  // namespace
