// The resource panel: per-kind counters of what the player carries, in the order the kinds
// were first picked up.

#include "engine/events/event_bus.h"
#include "game/core/enums.h"
#include "game/core/messages_keys.h"
#include "game/ui/resource_counter.h"
#include "tests/game/ui/hud_scene.h"

namespace ui_test {
namespace {

using game::MessagesKeys;
using game::PartType;

// Sends pick-up and hand-over messages over the event bus and reads the counters' text, visibility
// and position in the HUD's resource panel. The planks counter has a spot of its own and is shown
// from the start; the others appear at the first pick-up of their kind and take the next free
// place. Positions are compared with the panel's own place nodes, so moving those in the prefab
// does not break the tests. The HUD must be loaded before anything is broadcast.
class ResourcesCanvasTest : public HudTest {
protected:
    // The node's name is the enumerator's name plus Counter, for example PlankCounter, so renaming
    // one without the other breaks the look-up.
    static std::string CounterPath(PartType type) {
        return "/HUD/Screen/Resources/" + std::string(engine::EnumName(type)) + "Counter";
    }
    // Takes the parents into account as well, so a counter inside a hidden panel does not count as
    // shown.
    bool Shown(PartType type) { return Node(CounterPath(type)).ActiveInHierarchy(); }
    std::string Shows(PartType type) {
        return Get<engine::Text>(CounterPath(type) + "/Count").GetText();
    }
    engine::Vec2 At(PartType type) {
        return Get<engine::UiRect>(CounterPath(type)).AnchoredPosition();
    }
    engine::Vec2 Place(int index) {
        return Get<engine::UiRect>("/HUD/Screen/Resources/Place" + std::to_string(index))
            .AnchoredPosition();
    }
    // Sends one message per part, because a message carries only the kind and no amount.
    void Collected(PartType type, int times = 1) {
        for (int i = 0; i < times; ++i)
            engine::EventBus::Instance().Broadcast(MessagesKeys::ON_PART_COLLECTED, type);
    }
    void HandedOver(PartType type, int times = 1) {
        for (int i = 0; i < times; ++i)
            engine::EventBus::Instance().Broadcast(MessagesKeys::ON_PART_OFFLOADED_FOR_CANVAS,
                                                   type);
    }
};

TEST_F(ResourcesCanvasTest, KindsLineUpInTheOrderTheyWereFirstPickedUp) {
    LoadHud();
    // Noted before any pick-up, to prove later that collecting planks does not move their counter.
    const engine::Vec2 planksPlace = At(PartType::Plank);
    EXPECT_TRUE(Shown(PartType::Plank));
    EXPECT_EQ(Shows(PartType::Plank), "0");
    for (PartType other : {PartType::Block, PartType::Brick, PartType::Metal, PartType::Plastic})
        EXPECT_FALSE(Shown(other)) << engine::EnumName(other);

    // Planks are collected between the other two on purpose: if they used up a place, plastic
    // would land in place 2 instead of 1.
    Collected(PartType::Brick, 2);
    Collected(PartType::Plank);
    Collected(PartType::Plastic);
    EXPECT_EQ(At(PartType::Brick), Place(0)) << "the first kind after planks takes place 0";
    EXPECT_EQ(At(PartType::Plank), planksPlace) << "planks keep their own place";
    EXPECT_EQ(At(PartType::Plastic), Place(1));
    EXPECT_EQ(Shows(PartType::Brick), "2");
    EXPECT_EQ(Shows(PartType::Plank), "1");
    EXPECT_EQ(Shows(PartType::Plastic), "1");
    EXPECT_TRUE(Shown(PartType::Brick));
    EXPECT_FALSE(Shown(PartType::Block));
}

TEST_F(ResourcesCanvasTest, HandingPartsOverCountsDownButNeverBelowZero) {
    LoadHud();
    Collected(PartType::Block, 3);
    // 3 - 2 leaves 1. The next two hand-overs would give -1 and are held at 0.
    HandedOver(PartType::Block, 2);
    EXPECT_EQ(Shows(PartType::Block), "1");
    HandedOver(PartType::Block, 2);
    EXPECT_EQ(Shows(PartType::Block), "0") << "a stray hand-over shows no negative stock";
    HandedOver(PartType::Plank);
    EXPECT_EQ(Shows(PartType::Plank), "0");
    // Shows that the count itself stops at zero and not just the text: a hidden -1 would come back
    // as 0 here, not 1.
    Collected(PartType::Block);
    EXPECT_EQ(Shows(PartType::Block), "1");
}

TEST_F(ResourcesCanvasTest, DynamiteIsNotCounted) {
    LoadHud();
    // Sent before the metal, so that a place wrongly given to dynamite would push metal to place
    // 1.
    Collected(PartType::Dynamit, 3);
    HandedOver(PartType::Dynamit);
    Collected(PartType::Metal);
    EXPECT_EQ(At(PartType::Metal), Place(0)) << "dynamite took no place";
    EXPECT_FALSE(world.Scene().Find(CounterPath(PartType::Dynamit)));
}

TEST_F(ResourcesCanvasTest, ANewStageResetsEveryCounterAndFreesThePlaces) {
    LoadHud();
    Collected(PartType::Plank, 4);
    Collected(PartType::Brick, 2);
    Collected(PartType::Block);
    engine::EventBus::Instance().Broadcast(MessagesKeys::CLEAR_COLLECTED_PARTS);

    EXPECT_TRUE(Shown(PartType::Plank)) << "the planks counter stays";
    EXPECT_EQ(Shows(PartType::Plank), "0");
    EXPECT_FALSE(Shown(PartType::Brick));
    EXPECT_FALSE(Shown(PartType::Block));

    // Before the reset bricks had place 0 and blocks place 1. Collecting them in the opposite
    // order shows that the old places are not remembered.
    Collected(PartType::Block);
    EXPECT_EQ(At(PartType::Block), Place(0)) << "the places are handed out afresh";
    EXPECT_EQ(Shows(PartType::Block), "1");
    Collected(PartType::Brick);
    EXPECT_EQ(At(PartType::Brick), Place(1));
    EXPECT_EQ(Shows(PartType::Brick), "1") << "counting starts again from zero";
}

TEST_F(ResourcesCanvasTest, APanelHiddenAndShownAgainKeepsCounting) {
    LoadHud();
    Collected(PartType::Plank);
    // Hiding and showing the panel must leave it listening exactly once: 1 + 2 = 3. Listening
    // twice would show 5, and not at all would show 1.
    Node("/HUD/Screen/Resources").SetActive(false);
    Node("/HUD/Screen/Resources").SetActive(true);
    Collected(PartType::Plank, 2);
    EXPECT_EQ(Shows(PartType::Plank), "3");
}

TEST_F(ResourcesCanvasTest, MoreKindsThanPlacesIsReportedAndStillCounted) {
    // Announced before the load, as the error is an expected part of this test.
    world.ExpectError("no free place for the Metal counter");
    LoadHud(
        R"({"Screen/Resources": {"ResourcesCanvas": {"_points": ["/HUD/Screen/Resources/Place0"]}}})");
    // Looked up while still hidden; the look-up works for inactive nodes too.
    game::ResourceCounter& metal = Get<game::ResourceCounter>(CounterPath(PartType::Metal));
    // The override leaves a single place, which bricks take, so metal finds none.
    Collected(PartType::Brick);
    Collected(PartType::Metal, 2);
    // Lack of a place affects only the position: the counter is still shown and counts both
    // pick-ups.
    EXPECT_EQ(metal.Count(), 2);
    EXPECT_TRUE(metal.GetNode().ActiveInHierarchy());
    ASSERT_FALSE(world.Errors().empty());
    EXPECT_NE(world.Errors().back().find("no free place for the Metal counter"), std::string::npos)
        << world.Errors().back();
}

}  // namespace
}  // namespace ui_test
