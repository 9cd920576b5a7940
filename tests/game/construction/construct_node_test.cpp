/*
 * Checks how a completed construct node reports itself and switches other nodes on or off, without
 * any parts being delivered. Load builds a three-node scene from text and subscribes to Start's
 * completion; the first world step then lets Start complete. The fields a test adds to Start
 * decide whether Next appears at once, after a delay or when a stage is closed. A separate test
 * loads prefab instances to check how overridden references are resolved.
 */
#include <gtest/gtest.h>

#include "engine/events/event_bus.h"
#include "game/construction/construct_item.h"
#include "game/construction/construct_node.h"
#include "game/core/messages_keys.h"
#include "tests/support/test_world.h"

namespace {

using game::ConstructNode;
using game::MessagesKeys;

// Nodes without items: Start completes on start and shows Next, Old is hidden by it.
std::string Scene(const std::string& startFields) {
    // The extra fields are pasted in straight after the _hideNodes list, so a non-empty
    // startFields must begin with a comma to keep the JSON valid.
    return R"({"name": "t", "nodes": [
        {"name": "Start", "components": [{"type": "ConstructNode", "_completeOnStart": true,
            "_nodes": ["Next"], "_hideNodes": ["Old"])" +
           startFields + R"(}]},
        {"name": "Next", "active": false, "components": [{"type": "ConstructNode"}]},
        {"name": "Old", "components": [{"type": "ConstructNode"}]}]})";
}

class NodeGraph : public ::testing::Test {
protected:
    void Load(const std::string& startFields = "") {
        world.LoadText(Scene(startFields));
        // Subscribing has to come before the first step: Start completes during that step, and a
        // later listener would miss the report and leave completions at 0.
        Start().OnComplete.Add([this] { ++completions; });
    }
    ConstructNode& Start() { return *world.Scene().Find("Start")->GetComponent<ConstructNode>(); }
    // Reads the node's own active flag, which is what completing Start changes on Next and Old.
    bool Shown(const char* name) { return world.Scene().Find(name)->ActiveSelf(); }

    testing_support::TestWorld world;
    int completions = 0;
};

TEST_F(NodeGraph, ANodeWithoutRequiredItemsCompletesAtItsFirstAttempt) {
    Load();
    EXPECT_FALSE(Shown("Next"));
    world.Step();
    EXPECT_TRUE(Start().IsCompleted());
    EXPECT_TRUE(Shown("Next"));
    EXPECT_FALSE(Shown("Old"));
    EXPECT_EQ(completions, 1);
    // The node is already complete, so a further attempt must not raise OnComplete again.
    Start().TryComplete();
    EXPECT_EQ(completions, 1) << "a node completes once";
}

TEST_F(NodeGraph, ADelayedNodeReportsAtOnceAndShowsItsSuccessorsAfterTheDelay) {
    Load(R"(, "_completeWithDelay": true, "_delay": 1.5)");
    world.Step();
    // The delay holds back the successors but not the report, so the count is 1 while Next is
    // still hidden.
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(Shown("Next"));
    world.AdvanceGame(1.4);
    EXPECT_FALSE(Shown("Next"));
    // Brings the time waited to 1.6 seconds, past the delay of 1.5; the check at 1.4 has shown
    // that Next does not come early.
    world.AdvanceGame(0.2);
    EXPECT_TRUE(Shown("Next"));
    EXPECT_FALSE(Shown("Old"));
}

TEST_F(NodeGraph, ANodeWaitingForTheLevelShowsItsSuccessorsWhenItsStageIsLeft) {
    Load(R"(, "_waitForLevelContinue": true, "_level": 1)");
    world.Step();
    EXPECT_TRUE(Start().IsCompleted());
    // Being completed and having reported differ here: the node counts as completed after the
    // step, but OnComplete waits for the stage to close.
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(Shown("Next"));
    engine::EventBus::Instance().Broadcast(MessagesKeys::CLOSE_CURRENT_LEVEL, 0);
    EXPECT_FALSE(Shown("Next")) << "another stage";
    engine::EventBus::Instance().Broadcast(MessagesKeys::CLOSE_CURRENT_LEVEL, 1);
    EXPECT_TRUE(Shown("Next"));
    EXPECT_EQ(completions, 1);
    engine::EventBus::Instance().Broadcast(MessagesKeys::CLOSE_CURRENT_LEVEL, 1);
    EXPECT_EQ(completions, 1) << "a repeated stage change does not report twice";
}

TEST_F(NodeGraph, TheEnabledCallbackRunsWheneverTheNodeIsShown) {
    Load();
    int enabled = 0;
    auto& next = *world.Scene().Find("Next")->GetComponent<ConstructNode>();
    // Next is still inactive, so the callback is in place before Start reveals it in the step
    // below, which makes the first count.
    next.SetOnEnabledCallback([&] { ++enabled; });
    world.Step();
    EXPECT_EQ(enabled, 1);
    world.Scene().Find("Next")->SetActive(false);
    world.Scene().Find("Next")->SetActive(true);
    EXPECT_EQ(enabled, 2);
}

}  // namespace

namespace {

// An instance that replaces a list of references its prefab sets (the piece's node requires
// the piece itself): the list holds the instance's references only, and the prefab's, still
// waiting when the override was read, write nowhere (the sanitizer build sees any write into
// the replaced list).
TEST(NodeOverride, AReplacedListOfReferencesHoldsTheOverridesOnly) {
    testing_support::TestWorld world;
    world.LoadText(R"({"name": "t", "nodes": [
        {"name": "Other", "prefab": "prefabs/buildings/construct_piece.prefab.json"},
        {"name": "Piece", "prefab": "prefabs/buildings/construct_piece.prefab.json",
         "overrides": {".": {"ConstructNode": {"_requiredItems": ["/Other", "/Other"]}}}}]})");
    const auto& node = *world.Scene().Find("Piece")->GetComponent<game::ConstructNode>();
    const auto* other = world.Scene().Find("Other")->GetComponent<game::ConstructItem>();
    // Naming the same target twice must give two entries, not one. The assertion also stops the
    // test before the indexing below if the list is shorter.
    ASSERT_EQ(node.RequiredItems().size(), 2u);
    EXPECT_EQ(node.RequiredItems()[0], other);
    EXPECT_EQ(node.RequiredItems()[1], other);
}

}  // namespace
