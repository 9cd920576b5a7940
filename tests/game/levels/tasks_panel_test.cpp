// The task panel sums the parts delivered and required over the construct items open now,
// pulses until the first part arrives and hides once nothing is left to deliver.

#include <gtest/gtest.h>

#include "engine/reflect/prefab.h"
#include "engine/reflect/scene_loader.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/construction/task_configuration.h"
#include "game/levels/tasks_panel_controller.h"
#include "tests/game/construction/building_fixture.h"

namespace {

class TasksPanelTest : public ::testing::Test {
protected:
    // A failed load ends SetUp at the assertion with the loader's message, before the empty prefab
    // is dereferenced, and GoogleTest then skips the test body. Thus root and panel are set
    // whenever a test runs. Both are plain pointers that nothing here deletes.
    void SetUp() override {
        std::string error;
        const engine::PrefabRef prefab =
            engine::LoadPrefab("prefabs/levels/tasks_panel.prefab.json", error);
        ASSERT_TRUE(prefab) << error;
        root = engine::Instantiate(*prefab);
        panel = root->GetComponent<game::TasksPanelController>();
    }
    std::string Progress() {
        return root->Find("Panel/Slider/Progress")->GetComponent<engine::Text>()->GetText();
    }
    bool Shown() { return root->GetComponent<engine::Canvas>()->Enabled(); }

    construction_test::BuildingWorld building;
    engine::Node* root = nullptr;
    game::TasksPanelController* panel = nullptr;
};

// Walks one building from its first open piece to its last. The panel is told to recalculate after
// each round of deliveries, and the text is read only after that.
TEST_F(TasksPanelTest, SumsTheOpenItemsAndHidesWhenNothingIsLeft) {
    building.Manager().Activate();  // the building shows its root piece
    building.world.Step();
    const game::TaskConfiguration task{"Planks", "wood_planks"};
    panel->PrepareTask(&task);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(root->Find("Panel/Caption")->GetComponent<engine::Text>()->GetText(), "Planks");
    EXPECT_EQ(Progress(), "0/5") << "the floor alone is open";
    building.world.AdvanceGame(0.2);
    EXPECT_TRUE(engine::tween::IsTweening(*root->Find("Panel"))) << "pulses while nothing came";

    building.Feed("Floor", 1);
    building.Settle();
    panel->RecalculateProgress();
    EXPECT_EQ(Progress(), "1/5");
    building.world.AdvanceGame(0.2);
    EXPECT_NEAR(root->Find("Panel")->LocalScale().x, 1.0f, 1e-4) << "settled by the first part";
    EXPECT_FALSE(engine::tween::IsTweening(*root->Find("Panel")));

    // One part plus four completes the floor's five, so the floor leaves the sum and the walls
    // open. The text reads 1/5 again, but now it counts WallA's first part against the walls' own
    // five.
    building.Feed("Floor", 4);
    building.Settle();
    building.Feed("WallA", 1);
    building.Settle();
    panel->RecalculateProgress();
    EXPECT_EQ(Progress(), "1/5") << "both walls: 3 planks and 2 bricks";
    const auto* slider = root->Find("Panel/Slider")->GetComponent<engine::Slider>();
    EXPECT_FLOAT_EQ(slider->MaxValue(), 5);
    EXPECT_FLOAT_EQ(slider->Value(), 1);

    // WallA reaches 1 + 2 = 3 and WallB gets 2, which makes up the walls' five. The roof is fed
    // only after the walls have settled, and its two parts leave nothing open.
    building.Feed("WallA", 2);
    building.Feed("WallB", 2);
    building.Settle();
    building.Feed("Roof", 2);
    building.Settle();
    panel->RecalculateProgress();
    EXPECT_FALSE(Shown()) << "nothing open";
}

}  // namespace
