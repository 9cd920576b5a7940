// The guided first visit of the upgrade shop: arrow to the shop, pointer to the upgrade, then to
// the close button, and the node completes on closing; a player who cannot pay may close at once.

#include "game/guidance/upgrade_shop_tutorial.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "game/construction/construct_node.h"
#include "game/core/data_controller.h"
#include "game/economy/upgrade_shop_trigger.h"
#include "tests/game/support/recorders.h"
#include "tests/support/test_world.h"

namespace {

// Runs the tutorial in a small scene of its own, with the guidance judged by the events it
// broadcasts and not by an arrow or pointer on screen.
class UpgradeShopTutorialTest : public ::testing::Test {
protected:
    // Not part of SetUp, so that a test can change the saved level before the scene comes up.
    void Load() {
        // The trigger and the closed image start inactive and the other button active, so each
        // change the tutorial makes to them can be seen.
        world.LoadText(R"({"name": "t", "nodes": [
            {"name": "Shop", "components": [{"type": "UpgradeShop", "_shopTrigger": "/Shop/Trigger"}],
             "children": [{"name": "Trigger", "active": false,
                           "components": [{"type": "UpgradeShopTrigger"}]}]},
            {"name": "Panel", "components": [{"type": "Canvas"}], "children": [
                {"name": "Upgrade", "components": [{"type": "UiRect"}, {"type": "Button"}]},
                {"name": "Close", "components": [{"type": "UiRect"}, {"type": "Button"}]},
                {"name": "Other", "components": [{"type": "UiRect"}, {"type": "Button"}]},
                {"name": "Closed", "active": false}]},
            {"name": "Guide", "components": [{"type": "ConstructNode"},
                {"type": "UpgradeShopTutorial", "_upgradeTrigger": "/Shop/Trigger",
                 "_upgradeShop": "/Shop", "_shopCloseButton": "/Panel/Close",
                 "_upgradeButton": "/Panel/Upgrade", "_hideButtons": ["/Panel/Other"],
                 "_closedImage": "/Panel/Closed"}]}]})");
        world.Step();
    }
    engine::Node& Node(const std::string& path) { return *world.Scene().Find(path); }
    void Press(const std::string& path) {
        Node(path).GetComponent<engine::Button>()->Activate();
        world.Step();
    }
    bool Completed() { return Node("Guide").GetComponent<game::ConstructNode>()->IsCompleted(); }
    // Keeps the names containing POINTING, in recorded order. That covers starts and stops of both
    // the arrow and the pointer, and leaves out unrelated events.
    std::vector<std::string> Guidance() {
        std::vector<std::string> names;
        for (const game_tests::Broadcast& b : events.Events())
            if (b.name.find("POINTING") != std::string::npos) names.push_back(b.name);
        return names;
    }

    testing_support::TestWorld world;
    // Being a member, the recorder exists before Load runs and so catches the arrow event sent
    // while the scene starts.
    game_tests::EventRecorder events;
};

TEST_F(UpgradeShopTutorialTest, LeadsToTheShopTheUpgradeAndTheCloseButton) {
    Load();
    EXPECT_TRUE(Node("Shop/Trigger").ActiveSelf()) << "the shop opens";
    EXPECT_FALSE(Node("Panel/Other").ActiveSelf());
    EXPECT_TRUE(Node("Panel/Closed").ActiveSelf());
    EXPECT_EQ(Guidance(), std::vector<std::string>{"START_ARROW_POINTING"});
    // Entering is called directly, as there is no player in this scene. The pointer starts before
    // the arrow stops, and the expected list fixes that order.
    Node("Shop/Trigger").GetComponent<game::UpgradeShopTrigger>()->OnPlayerEnterAction();
    EXPECT_EQ(Guidance(), (std::vector<std::string>{"START_ARROW_POINTING", "START_POINTING",
                                                    "STOP_ARROW_POINTING"}));
    EXPECT_EQ(events.LastArgs("START_POINTING")[0].AsString(), "Panel/Upgrade");
    Press("Panel/Upgrade");
    // The press sends a second START_POINTING, now for the close button, with no stop in between;
    // that is why a single STOP_POINTING is expected at the end.
    EXPECT_EQ(events.LastArgs("START_POINTING")[0].AsString(), "Panel/Close");
    EXPECT_FALSE(Completed());
    Press("Panel/Close");
    EXPECT_EQ(Guidance().back(), "STOP_ARROW_POINTING");
    EXPECT_EQ(events.Count("STOP_POINTING"), 1);
    EXPECT_TRUE(Completed());
    // Closing also undoes what the start changed: the hidden button returns and the closed image
    // goes.
    EXPECT_TRUE(Node("Panel/Other").ActiveSelf());
    EXPECT_FALSE(Node("Panel/Closed").ActiveSelf());
    Press("Panel/Upgrade");  // later upgrades guide nothing
    // The two are the upgrade and the close button from the guided visit; the extra press must not
    // add a third.
    EXPECT_EQ(events.Count("START_POINTING"), 2);
}

TEST_F(UpgradeShopTutorialTest, APlayerWhoCannotPayMayCloseTheShopStraightAway) {
    Load();
    Node("Shop/Trigger").GetComponent<game::UpgradeShopTrigger>()->OnPlayerEnterAction();
    // The upgrade was never pressed, so the pointer is still on it; closing must both stop the
    // pointer and complete the node.
    Press("Panel/Close");
    EXPECT_TRUE(Completed());
    EXPECT_EQ(events.Count("STOP_POINTING"), 1);
}

TEST_F(UpgradeShopTutorialTest, PastTheFirstLevelTheNodeCompletesAtOnce) {
    // Must come before Load, since the tutorial decides whether to run as the scene starts.
    game::DataController::SetLevel(2);
    Load();
    EXPECT_TRUE(Completed());
    EXPECT_FALSE(Node("Shop/Trigger").ActiveSelf());
    // Not even a stop is broadcast, because nothing was started.
    EXPECT_TRUE(Guidance().empty());
}

}  // namespace
