/*
 * Checks how a carrier arranges parts in layers, rows and slots, and how the part pools hand them
 * out and take them back. StackLayout collects hand-made parts of round sizes through a minimal
 * carrier, so that each expected position can be worked out by hand. PartsPool uses the real part
 * prefabs and follows a part from the pool to the stack and back. A part's slot numbers and its
 * localPosY are set when it is accepted, while its node may still be flying there.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/events/event_bus.h"
#include "engine/localisation/localisation.h"
#include "engine/reflect/component_registry.h"
#include "game/core/messages_keys.h"
#include "game/monetisation/analytics_manager.h"
#include "game/player/collection_controller.h"
#include "game/player/part.h"
#include "game/player/parts_pool_controller.h"
#include "tests/support/test_world.h"

namespace {

using engine::Vec3;
using game::Part;
using game::PartType;

// The bare carrier: the shared layout rule and nothing of its own, as the bots use it.
class LayoutCarrier final : public game::CollectionController {
    ENGINE_COMPONENT(LayoutCarrier)
public:
    template <class F>
    static void Reflect(F& f) {
        // The class has no fields of its own; the shared ones, such as _planksParent and
        // _capacity, have to be reflected here for the scene text to set them.
        ReflectCarrier(f);
    }
    // The two unnamed flags belong to the inherited signature and have no effect on this carrier.
    bool CollectOnePart(Part& part, bool moveAnimation, bool, bool, bool ignoreCapacity) override {
        return StackPart(part, moveAnimation, ignoreCapacity, 1, 1);
    }
};
// Registration is what lets the scene texts below name LayoutCarrier as a component type.
ENGINE_REGISTER_COMPONENT(LayoutCarrier)

// A carrier whose first-slot marker sits at (0.5, 0, 1), and loose parts of two shapes:
// planks 1 × 0.5 × 2 laid 2 per row in 2 rows, bricks 0.5 × 0.25 × 0.5 laid 3 per row, 1 row.
constexpr const char* kScene = R"({"name": "t", "nodes": [
    {"name": "Carrier", "components": [{"type": "LayoutCarrier", "_planksParent": "Carrier/Stack",
                                        "_capacity": 6}],
     "children": [{"name": "Stack", "children": [
        {"name": "First", "position": [0.5, 0, 1], "rotation": [0, 90, 0]}]}]},
    {"name": "Loose", "children": [
        {"name": "P0", "scale": [1, 0.5, 2], "components": [{"type": "Part", "partType": "Plank", "maxCountInRow": 2, "rows": 2}]},
        {"name": "P1", "scale": [1, 0.5, 2], "components": [{"type": "Part", "partType": "Plank", "maxCountInRow": 2, "rows": 2}]},
        {"name": "P2", "scale": [1, 0.5, 2], "components": [{"type": "Part", "partType": "Plank", "maxCountInRow": 2, "rows": 2}]},
        {"name": "P3", "scale": [1, 0.5, 2], "components": [{"type": "Part", "partType": "Plank", "maxCountInRow": 2, "rows": 2}]},
        {"name": "P4", "scale": [1, 0.5, 2], "components": [{"type": "Part", "partType": "Plank", "maxCountInRow": 2, "rows": 2}]},
        {"name": "B0", "scale": [0.5, 0.25, 0.5], "components": [{"type": "Part", "partType": "Brick", "maxCountInRow": 3, "rows": 1}]},
        {"name": "B1", "scale": [0.5, 0.25, 0.5], "components": [{"type": "Part", "partType": "Brick", "maxCountInRow": 3, "rows": 1}]}
    ]}]})";

// Starts each test with an empty carrier for six parts and seven loose parts that are found by
// name.
class StackLayout : public ::testing::Test {
protected:
    void SetUp() override {
        world.LoadText(kScene);
        // Collected parts move under the carrier's Stack node, so they are noted by name now,
        // while they are all still children of Loose.
        for (const auto& child : world.Scene().Find("Loose")->Children())
            parts[child->Name()] = child->GetComponent<Part>();
    }
    LayoutCarrier& Carrier() {
        return *world.Scene().Find("Carrier")->GetComponent<LayoutCarrier>();
    }
    // An unknown name throws from at() instead of adding a null entry to the map.
    Part& Loose(const std::string& name) { return *parts.at(name); }
    // Collects without a flight, so an accepted part is already in its slot on return. The result
    // is false when the carrier refuses it.
    bool Collect(const std::string& name, bool ignoreCapacity = false) {
        return Carrier().CollectOnePart(Loose(name), false, false, false, ignoreCapacity);
    }
    testing_support::TestWorld world;
    std::map<std::string, Part*> parts;
};

// What a part must report once it is collected. In the cases below isStartRow goes with
// numberInRow 0, but isEndRow does not mark the end of every row: P1 fills row 0 and has it false,
// and just P3, in the last slot of the last row, has it true.
struct Slot {
    const char* part;
    int numberInRow;
    int row;
    bool isStartRow;
    bool isEndRow;
    // This is the part's centre, so y is the floor of its layer plus half its height. A brick on a
    // plank layer is at 0.5 + 0.125 = 0.625, and a plank on a brick layer at 0.25 + 0.25 = 0.5.
    Vec3 localPosition;
};

struct LayoutCase {
    const char* name;
    std::vector<Slot> slots;  // parts collected in this order, and where each must land
};

// Adds the parameter to the existing fixture, so the cases share its scene and helpers.
class StackLayoutCases : public StackLayout, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(StackLayoutCases, EachPartLandsInItsSlot) {
    // The whole stack is built before anything is checked, so a later part that disturbed an
    // earlier one would show up.
    for (const Slot& s : GetParam().slots) ASSERT_TRUE(Collect(s.part)) << s.part;
    for (const Slot& s : GetParam().slots) {
        SCOPED_TRACE(s.part);
        const Part& p = Loose(s.part);
        EXPECT_EQ(p.numberInRow, s.numberInRow);
        EXPECT_EQ(p.row, s.row);
        EXPECT_EQ(p.isStartRow, s.isStartRow);
        EXPECT_EQ(p.isEndRow, s.isEndRow);
        // For planks, x is 0.5 - 0.5 = 0 in row 0 and 0.5 + 0.5 = 1 in row 1. Along z the first
        // centre is half a width past the marker, 1 + 1 = 2, and the next a full width on, at 4.
        // Bricks have a single row, so they stay at x 0.5, with z 1.25 and then 1.75.
        EXPECT_TRUE(engine::NearlyEqual(p.GetNode().LocalPosition(), s.localPosition))
            << p.GetNode().LocalPosition().x << " " << p.GetNode().LocalPosition().y << " "
            << p.GetNode().LocalPosition().z;
        // The part keeps its slot height apart from the node's position; the two agree here
        // because nothing is in flight.
        EXPECT_FLOAT_EQ(p.localPosY, s.localPosition.y);
        EXPECT_EQ(p.GetNode().Parent(), world.Scene().Find("Carrier/Stack"));
        // A collected part takes the rotation of the First marker, which the scene turns by 90
        // degrees.
        EXPECT_TRUE(
            engine::NearlyEqual(p.GetNode().LocalRotation(), engine::Quat::Euler({0, 90, 0})));
    }
}

// Rows of a layer are centred on the marker's x (±length/2 for two rows); slots run from the
// marker's z by the part's width; each layer stands on the one below.
INSTANTIATE_TEST_SUITE_P(
    Cases, StackLayoutCases,
    ::testing::Values(LayoutCase{"FivePlanksFillATwoByTwoLayerAndStartASecond",
                                 {{"P0", 0, 0, true, false, {0, 0.25f, 2}},
                                  {"P1", 1, 0, false, false, {0, 0.25f, 4}},
                                  {"P2", 0, 1, true, false, {1, 0.25f, 2}},
                                  {"P3", 1, 1, false, true, {1, 0.25f, 4}},
                                  {"P4", 0, 0, true, false, {0, 0.75f, 2}}}},
                      LayoutCase{"ABrickOnAnUnfinishedRowStartsANewLayerOnTop",
                                 {{"P0", 0, 0, true, false, {0, 0.25f, 2}},
                                  {"P1", 1, 0, false, false, {0, 0.25f, 4}},
                                  {"B0", 0, 0, true, false, {0.5f, 0.625f, 1.25f}},
                                  {"B1", 1, 0, false, false, {0.5f, 0.625f, 1.75f}}}},
                      LayoutCase{"APlankOverBricksStartsItsOwnLayerAgain",
                                 {{"B0", 0, 0, true, false, {0.5f, 0.125f, 1.25f}},
                                  {"P0", 0, 0, true, false, {0, 0.5f, 2}},
                                  {"P1", 1, 0, false, false, {0, 0.5f, 4}}}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(StackLayout, AFullStackRefusesAPartAndLeavesItWithTheGiver) {
    // Six parts reach the capacity of 6 exactly, so the next one is the first to be refused.
    for (const char* name : {"P0", "P1", "P2", "P3", "P4", "B0"}) ASSERT_TRUE(Collect(name));
    EXPECT_FALSE(Carrier().CanCollect());

    Part& refused = Loose("B1");
    EXPECT_FALSE(Collect("B1"));
    EXPECT_EQ(Carrier().AllParts().size(), 6u);
    EXPECT_EQ(refused.GetNode().Parent(), world.Scene().Find("Loose")) << "not taken";
    EXPECT_TRUE(refused.GetNode().ActiveSelf());
    // -1 means that no slot was given, so a refusal must leave the part's layout fields alone.
    EXPECT_EQ(refused.numberInRow, -1);

    // The part that was just refused can be offered again, because the refusal changed nothing
    // about it.
    EXPECT_TRUE(Collect("B1", /*ignoreCapacity=*/true)) << "bonus parts go above capacity";
    EXPECT_EQ(Carrier().AllParts().size(), 7u);
    EXPECT_EQ(Carrier().AllParts().back(), &refused);
}

TEST_F(StackLayout, AFlyingPartTurnsAndLandsInItsSlotAfterTheFlightTime) {
    Part& plank = Loose("P0");
    // Far from the stack, so a part that has not arrived is easy to tell from one that has.
    plank.GetNode().SetPosition({5, 3, -2});
    ASSERT_TRUE(Carrier().CollectOnePart(plank, true, false, false, false));
    EXPECT_EQ(plank.localPosY, 0.25f) << "the slot is taken at once";
    world.AdvanceGame(0.25);
    const Vec3 halfway = plank.GetNode().LocalPosition();
    // Together the two checks bound the flight time: it is not over after 0.25 s and is over by
    // 0.55 s.
    EXPECT_FALSE(engine::NearlyEqual(halfway, Vec3{0, 0.25f, 2}, 0.05f));
    world.AdvanceGame(0.3);
    EXPECT_TRUE(engine::NearlyEqual(plank.GetNode().LocalPosition(), Vec3{0, 0.25f, 2}));
    EXPECT_TRUE(
        engine::NearlyEqual(plank.GetNode().LocalRotation(), engine::Quat::Euler({0, 90, 0})));
}

TEST_F(StackLayout, APartStillFlyingWhenTheStackDropsLandsInTheLoweredSlot) {
    ASSERT_TRUE(Collect("P0"));
    ASSERT_TRUE(Collect("B0"));
    Part& upper = Loose("P1");
    upper.GetNode().SetPosition({5, 3, -2});
    // The slot is given out with the brick still in place: 0.5 for the plank layer, 0.25 for the
    // brick and half a plank make a centre height of 1.0.
    ASSERT_TRUE(Carrier().CollectOnePart(upper, true, false, false, false));
    world.AdvanceGame(0.1);
    // Index 1 counts from the bottom. The slot drops by the brick's 0.25 to 0.75 in mid-flight, so
    // the landing has to follow the part's current slot and not the height it set out for.
    Carrier().RemoveFromStack(1);  // the brick under it
    world.AdvanceGame(0.6);
    EXPECT_FLOAT_EQ(upper.localPosY, 0.75f);
    EXPECT_TRUE(engine::NearlyEqual(upper.GetNode().LocalPosition(), Vec3{0, 0.75f, 2}));
}

TEST_F(StackLayout, TakingTheOnlyPartOfALayerLowersTheLayersAbove) {
    for (const char* name : {"P0", "B0", "P1"}) ASSERT_TRUE(Collect(name));
    // The layers above come down within this call, node included, since no time is advanced before
    // the checks. P0 lies below the gap and must stay at 0.25.
    Carrier().RemoveFromStack(1);  // the brick, alone in its layer
    EXPECT_FLOAT_EQ(Loose("P1").localPosY, 0.75f) << "down by one brick height";
    EXPECT_FLOAT_EQ(Loose("P1").GetNode().LocalPosition().y, 0.75f);
    EXPECT_FLOAT_EQ(Loose("P0").localPosY, 0.25f);
}

TEST_F(StackLayout, TakingAPartThatLeavesItsLayerInUseMovesNothing) {
    // P2 starts the second row of the planks' layer; the bricks above must not sink into it.
    for (const char* name : {"P0", "P1", "P2", "B0"}) ASSERT_TRUE(Collect(name));
    // Index 2 is P2. P0 and P1 still hold up the layer, so its top stays at 0.5 and the brick's
    // centre at 0.5 + 0.125 = 0.625.
    Carrier().RemoveFromStack(2);
    EXPECT_FLOAT_EQ(Loose("B0").localPosY, 0.625f);
    EXPECT_FLOAT_EQ(Loose("B0").GetNode().LocalPosition().y, 0.625f);
}

// Pools of the real part prefabs.
constexpr const char* kPoolScene = R"({"name": "t", "nodes": [
    {"name": "Pools", "components": [{"type": "PartsPoolController", "_pools": [
        {"type": "Plank", "amount": 2, "template": "prefabs/parts/plank.prefab.json",
         "parent": "Pools/Idle", "icon": "icon_plank", "name": "Plank"},
        {"type": "Brick", "amount": 1, "template": "prefabs/parts/brick.prefab.json"}]}],
     "children": [{"name": "Idle"}]},
    {"name": "Carrier", "components": [{"type": "LayoutCarrier", "_planksParent": "Carrier/Stack"}],
     "children": [{"name": "Stack", "children": [{"name": "First"}]}]}]})";

// Loads two idle planks, one idle brick and a bare carrier. The plank pool names a parent node and
// the brick pool does not, so the tests see both arrangements.
class PartsPool : public ::testing::Test {
protected:
    void SetUp() override { world.LoadText(kPoolScene); }
    game::PartsPoolController& Pools() { return *game::PartsPoolController::Instance(); }
    LayoutCarrier& Carrier() {
        return *world.Scene().Find("Carrier")->GetComponent<LayoutCarrier>();
    }
    testing_support::TestWorld world;
};

TEST_F(PartsPool, StartsWithItsCopiesIdleUnderTheParent) {
    engine::Node* idle = world.Scene().Find("Pools/Idle");
    ASSERT_EQ(idle->ChildCount(), 2u);
    for (const auto& child : idle->Children()) EXPECT_FALSE(child->ActiveSelf());
    // With no parent given, the brick waits directly under the controller's own node, beside Idle.
    EXPECT_EQ(world.Scene().Find("Pools")->ChildCount(), 2u) << "Idle and the brick";
    EXPECT_FLOAT_EQ(Pools().GetHeightByType(PartType::Plank), 0.1f);
    EXPECT_EQ(Pools().GetIcon(PartType::Plank), "icon_plank");
}

TEST(PartsPoolNames, AreTranslatedIntoTheCurrentLanguageAtStart) {
    testing_support::TestWorld world;
    // The language has to be chosen before the scene loads, because names are translated at start.
    // That is why this test builds its own world: the fixture would have loaded the scene already.
    engine::Localisation::Current().SetLanguage("ru");
    world.LoadText(kPoolScene);
    EXPECT_EQ(game::PartsPoolController::Instance()->GetName(PartType::Plank), "Доски");
}

TEST_F(PartsPool, AReturnedPartComesBackClearedAndAtItsTemplateScale) {
    Part* part = Pools().GetPoolObject(PartType::Brick);
    ASSERT_NE(part, nullptr);
    part->GetNode().SetActive(true);
    Carrier().CollectOnePart(*part, false, false, false, false);
    // A scale that differs from the template's, so the check below fails unless returning the part
    // resets it.
    part->GetNode().SetLocalScale({2, 2, 2});

    Pools().ReturnToPool(*part);
    EXPECT_FALSE(part->GetNode().ActiveSelf());
    EXPECT_EQ(part->GetNode().Parent(), world.Scene().Find("Pools"));
    EXPECT_EQ(part->numberInRow, -1);
    EXPECT_EQ(part->row, -1);
    EXPECT_FALSE(part->isStartRow);
    EXPECT_TRUE(engine::NearlyEqual(part->GetNode().LocalScale(), Vec3{0.4f, 0.18f, 0.2f}));
    // The pool was built with a single brick, so getting the same pointer back shows reuse and not
    // a fresh copy.
    EXPECT_EQ(Pools().GetPoolObject(PartType::Brick), part);
}

TEST_F(PartsPool, PartsCostWhatTheTuningValueSays) {
    game::AnalyticsManager::Instance().SetPartCost(25);
    EXPECT_EQ(Pools().GetCostByType(PartType::Plank), 25);
    // Takes the one brick that was built with the scene, so the next request has to make a copy
    // under the new cost.
    Pools().GetPoolObject(PartType::Brick);
    const Part* made = Pools().GetPoolObject(PartType::Brick);  // a new copy
    EXPECT_EQ(made->cost, 25) << "the price shown ahead is the price selling pays";
}

TEST_F(PartsPool, AnEmptyPoolMakesAnotherCopy) {
    Part* first = Pools().GetPoolObject(PartType::Brick);
    Part* second = Pools().GetPoolObject(PartType::Brick);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(second->partType, PartType::Brick);
    // A copy made on demand must start without a slot, just like a part that was returned.
    EXPECT_EQ(second->numberInRow, -1);
}

// The scene has pools for planks and bricks only. Asking for another kind gives null and a single
// error that names it, so callers have to expect null.
TEST_F(PartsPool, AKindWithoutAPoolIsReportedNotCrashed) {
    world.ExpectError("no pool serves Metal");
    EXPECT_EQ(Pools().GetPoolObject(PartType::Metal), nullptr);
    ASSERT_EQ(world.Errors().size(), 1u);
    EXPECT_NE(world.Errors()[0].find("Metal"), std::string::npos);
}

TEST_F(PartsPool, ASecondPoolControllerRemovesItself) {
    game::PartsPoolController* first = &Pools();
    world.LoadText(R"({"name": "t2", "nodes": [{"name": "Second", "components": [
        {"type": "PartsPoolController", "_pools": []}]}]})");
    // The second controller is looked for after a step; by then its whole node must be gone, while
    // Instance() still gives the first.
    world.Step();
    EXPECT_EQ(game::PartsPoolController::Instance(), first);
    EXPECT_EQ(world.Scene().Find("Second"), nullptr);
}

TEST_F(PartsPool, ClearingCollectedPartsEmptiesTheStackAndRestartsTheLayout) {
    LayoutCarrier& carrier = Carrier();
    for (PartType type : {PartType::Plank, PartType::Plank, PartType::Brick}) {
        Part* part = Pools().GetPoolObject(type);
        part->GetNode().SetActive(true);
        ASSERT_TRUE(carrier.CollectOnePart(*part, false, false, false, false));
    }
    // Clearing has to do two things: give the parts back to their pools, and reset the layout so
    // that the next part starts at the bottom.
    engine::EventBus::Instance().Broadcast(game::MessagesKeys::CLEAR_COLLECTED_PARTS);
    EXPECT_TRUE(carrier.AllParts().empty());
    EXPECT_EQ(world.Scene().Find("Pools/Idle")->ChildCount(), 2u) << "planks back in the pool";

    Part* brick = Pools().GetPoolObject(PartType::Brick);
    brick->GetNode().SetActive(true);
    ASSERT_TRUE(carrier.CollectOnePart(*brick, false, false, false, false));
    EXPECT_EQ(brick->numberInRow, 0);
    EXPECT_EQ(brick->row, 0);
    // Half the brick's height of 0.18. A layout that still remembered the cleared parts would
    // place it higher or further along the row.
    EXPECT_FLOAT_EQ(brick->localPosY, 0.09f) << "on the floor of the stack";
}

}  // namespace
