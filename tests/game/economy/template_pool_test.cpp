// The pools of copies of one template (money bundles, floating currency labels): what a pool
// refuses at load, and how copies are reused.

#include <gtest/gtest.h>

#include <string>

#include "engine/reflect/scene_loader.h"
#include "engine/scene/node.h"
#include "game/economy/dollars_pool_controller.h"
#include "game/economy/world_currency_canvas.h"
#include "game/ui/world_canvas_controller.h"
#include "tests/support/test_world.h"

namespace {

struct PoolCase {
    const char* what;
    const char* component;  // the pool's component entry
    const char* error;      // part of the load error
};

TEST(TemplatePool, APoolWithoutATemplateOfItsKindIsRefusedAtLoad) {
    const PoolCase cases[] = {
        {"a bundle pool without a template", R"({"type": "DollarsPoolController", "amount": 1})",
         "field 'template': the pool needs a template with a DollarsBundle"},
        {"a bundle pool given labels",
         R"({"type": "DollarsPoolController", "template": "prefabs/economy/currency_label.prefab.json"})",
         "has no DollarsBundle"},
        {"a label pool given bundles",
         R"({"type": "WorldCanvasController", "template": "prefabs/economy/dollars_bundle.prefab.json"})",
         "has no WorldCurrencyCanvas"},
    };
    for (const PoolCase& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::TestWorld world;
        const std::string error = engine::LoadSceneText(
            world.Scene(),
            std::string(R"({"name": "t", "nodes": [{"name": "Pool", "components": [)") +
                c.component + "]}]}",
            "pool.scene.json");
        EXPECT_NE(error.find("object 'Pool'"), std::string::npos) << error;
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        EXPECT_TRUE(world.Scene().Roots().empty());
    }
}

// Labels wait under the pool's parent; one shown and returned comes back there, inactive and at
// the template's scale, and is the next one shown. With none idle a new copy is made.
TEST(TemplatePool, ReturnedCopiesComeBackAsTheTemplateAndAreReusedFirst) {
    testing_support::TestWorld world;
    world.LoadText(R"({"name": "t", "nodes": [{"name": "Money", "components": [
        {"type": "WorldCanvasController", "amount": 1,
         "template": "prefabs/economy/currency_label.prefab.json", "parent": "Money/Idle"}],
        "children": [{"name": "Idle"}]}]})");
    world.Step();
    auto& pool = *game::WorldCanvasController::Instance();
    engine::Node& idle = *world.Scene().Find("Money/Idle");
    ASSERT_EQ(pool.IdleCount(), 1u);
    engine::Node& first = *idle.Children().front();
    const engine::Vec3 scale = first.LocalScale();

    pool.LaunchCanvas({1, 2, 3}, 5);
    EXPECT_TRUE(first.ActiveSelf());
    first.SetParent(nullptr, true);
    first.SetLocalScale(scale * 3.0f);
    pool.LaunchCanvas({4, 5, 6}, 7);  // none idle: a second copy
    EXPECT_EQ(idle.Children().size(), 1u);

    pool.ReturnToPool(*first.GetComponent<game::WorldCurrencyCanvas>());
    EXPECT_FALSE(first.ActiveSelf());
    EXPECT_EQ(first.Parent(), &idle);
    EXPECT_EQ(first.LocalScale(), scale);
    pool.LaunchCanvas({7, 8, 9}, 9);
    EXPECT_TRUE(first.ActiveSelf());
    EXPECT_EQ(pool.IdleCount(), 0u);
}

}  // namespace
