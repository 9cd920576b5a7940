/*
 * Checks the player's carried stack: which part is handed over, who is told, and how load,
 * capacity, boost and cart set the walking speed. Parts come from the pools through the scene's
 * Collect or CollectOnePart and leave through the offloader, while capacity, speed limits, boosts
 * and clearing arrive as broadcasts on the shared event bus. Without a cart the speed runs from 5
 * when empty to 4 at a full load, in proportion to parts carried over capacity. Checks follow
 * directly after a call or broadcast, except where parts or the stack move over time and the world
 * has to be stepped.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/haptics/haptics.h"
#include "game/core/data_controller.h"
#include "game/core/messages_keys.h"
#include "tests/game/player/player_scene.h"

namespace {

using game::MessagesKeys;
using game::Part;
using game::PartType;
using Kinds = std::vector<PartType>;

engine::EventBus& Bus() {
    return engine::EventBus::Instance();
}

class PlayerCarry : public ::testing::Test {
protected:
    // Has to stay above scene, which is constructed from it.
    testing_support::TestWorld world;
    player_test::PlayerScene scene{world};
};

TEST_F(PlayerCarry, AReceiverGetsTheTopmostPartOfItsKindFromUnderOtherKinds) {
    scene.Collect({PartType::Plank, PartType::Plank, PartType::Brick, PartType::Plank});
    // AllParts runs from the bottom up, so index 2 is the brick and index 3 the plank on top of
    // it.
    const Part* brick = scene.Carrier().AllParts()[2];
    Part* upper = scene.Carrier().AllParts()[3];
    // Read before the brick goes, because removing it moves this plank down.
    const float upperY = upper->localPosY;
    player_test::KindEvents offloaded(MessagesKeys::ON_PART_OFFLOADED);
    player_test::KindEvents canvas(MessagesKeys::ON_PART_OFFLOADED_FOR_CANVAS);

    Part* given = nullptr;
    // With false as the last argument both messages are sent. With true, as further down, only the
    // canvas one is: offloaded stays at 1 while canvas goes to 2.
    ASSERT_TRUE(scene.Offloader().TryOffloadPartByType(PartType::Brick, given, false));
    EXPECT_EQ(given, brick);
    EXPECT_EQ(scene.Kinds(), (Kinds{PartType::Plank, PartType::Plank, PartType::Plank}));
    EXPECT_TRUE(scene.Carrier().Parts(PartType::Brick).empty());
    // The brick was alone in its layer: the plank above drops by one brick height.
    EXPECT_FLOAT_EQ(upper->localPosY, upperY - brick->height);
    EXPECT_FLOAT_EQ(upper->GetNode().LocalPosition().y, upperY - brick->height);
    EXPECT_EQ(offloaded.seen, Kinds{PartType::Brick});
    EXPECT_EQ(canvas.seen, Kinds{PartType::Brick});

    // A construct item's hand-over reports the part itself.
    ASSERT_TRUE(scene.Offloader().TryOffloadPartByType(PartType::Plank, given, true));
    EXPECT_EQ(given, upper) << "the topmost plank";
    EXPECT_EQ(offloaded.seen.size(), 1u);
    EXPECT_EQ(canvas.seen.size(), 2u);
}

TEST_F(PlayerCarry, AKindNotCarriedIsRefusedAndChangesNothing) {
    scene.Collect({PartType::Plank});
    Part* given = nullptr;
    EXPECT_FALSE(scene.Offloader().TryOffloadPartByType(PartType::Block, given, false));
    // A refusal leaves the caller's pointer as it was.
    EXPECT_EQ(given, nullptr);
    EXPECT_EQ(scene.Carrier().AllParts().size(), 1u);
}

TEST_F(PlayerCarry, TryOffloadPartGivesTheTopPart) {
    // The last part collected is on top, so the plank comes off first, then the brick, and the
    // third try finds nothing and returns false.
    scene.Collect({PartType::Brick, PartType::Plank});
    Part* given = nullptr;
    ASSERT_TRUE(scene.Offloader().TryOffloadPart(given));
    EXPECT_EQ(given->partType, PartType::Plank);
    ASSERT_TRUE(scene.Offloader().TryOffloadPart(given));
    EXPECT_EQ(given->partType, PartType::Brick);
    EXPECT_FALSE(scene.Offloader().TryOffloadPart(given));
}

TEST_F(PlayerCarry, PickUpsAskedForAndEveryHandOverVibrateLightly) {
    auto& haptics = engine::Haptics::Current();
    // The count may already hold earlier requests, so the checks compare with this value instead
    // of with zero.
    const std::size_t before = haptics.Requests(engine::HapticPreset::LightImpact);
    // The second flag asks for the vibration. The two calls differ in nothing else, and only this
    // one adds a request.
    scene.Carrier().CollectOnePart(scene.TakeFromPool(PartType::Plank), false, true, false, false);
    scene.Carrier().CollectOnePart(scene.TakeFromPool(PartType::Plank), false, false, false, false);
    EXPECT_EQ(haptics.Requests(engine::HapticPreset::LightImpact), before + 1);
    Part* given = nullptr;
    // Nothing is asked for here, yet the count goes up: a hand-over vibrates by itself.
    scene.Offloader().TryOffloadPart(given);
    EXPECT_EQ(haptics.Requests(engine::HapticPreset::LightImpact), before + 2);
}

TEST_F(PlayerCarry, TheTrayFollowsTheBottomPart) {
    engine::Node* tray = world.Scene().Find("Player/Stack/Salver");
    // Brick, plank, brick from the bottom up. The first brick handed over is the top one, so the
    // tray stays; the second is the bottom one, which leaves the plank lowest and hides the tray.
    scene.Collect({PartType::Brick, PartType::Plank, PartType::Brick});
    EXPECT_TRUE(tray->ActiveSelf());
    Part* given = nullptr;
    scene.Offloader().TryOffloadPartByType(PartType::Brick, given, false);
    EXPECT_TRUE(tray->ActiveSelf()) << "the bottom brick is still there";
    scene.Offloader().TryOffloadPartByType(PartType::Brick, given, false);
    EXPECT_FALSE(tray->ActiveSelf()) << "a plank is at the bottom now";
}

TEST_F(PlayerCarry, SpeedFollowsTheLoad) {
    Bus().Broadcast(MessagesKeys::SET_CAPACITY, 10);
    player_test::KindEvents unused(MessagesKeys::ON_PART_COLLECTED);
    int offers = 0;
    Bus().AddListener<game::BoostType>(MessagesKeys::SHOW_BOOSTER,
                                       std::function<void(game::BoostType)>([&](game::BoostType b) {
                                           EXPECT_EQ(b, game::BoostType::PlayerSpeed);
                                           ++offers;
                                       }));
    struct Step {
        int carried;
        float speed;
        int offersSoFar;
    };
    // The speed is 5 minus carried over capacity: 5 of 10 gives 4.5 and 6 of 10 gives 4.4. Exactly
    // half a load makes no offer; parts 6 to 10 make one each, which adds up to 5.
    for (const Step& step :
         {Step{0, 5.0f, 0}, Step{5, 4.5f, 0}, Step{6, 4.4f, 1}, Step{10, 4.0f, 5}}) {
        // Parts are added one at a time because every change above half a load counts as an offer
        // of its own.
        while (static_cast<int>(scene.Carrier().AllParts().size()) < step.carried)
            scene.Collect({PartType::Plank});
        SCOPED_TRACE(step.carried);
        EXPECT_NEAR(scene.Movement().MoveSpeed(), step.speed, 1e-4);
        EXPECT_EQ(offers, step.offersSoFar) << "offered on every change above half a load";
    }
    Part* given = nullptr;
    scene.Offloader().TryOffloadPart(given);
    EXPECT_NEAR(scene.Movement().MoveSpeed(), 4.1f, 1e-4) << "9 of 10";
}

TEST_F(PlayerCarry, TheSpeedBoostRunsAtTopSpeedWhateverTheLoad) {
    scene.Collect({PartType::Plank, PartType::Plank});
    // Two of two is a full load, so the speed without the boost is the lowest, 4, and the boost
    // has the whole range to make up.
    Bus().Broadcast(MessagesKeys::SET_CAPACITY, 2);
    EXPECT_FLOAT_EQ(scene.Movement().CurrentSpeed(), 4.0f);
    Bus().Broadcast(MessagesKeys::ON_BOOSTER_STATE_CHANGED, game::BoostType::PlayerSpeed, true);
    EXPECT_FLOAT_EQ(scene.Movement().CurrentSpeed(), 5.0f);
    // An end reported for another kind of boost must not switch this one off.
    Bus().Broadcast(MessagesKeys::ON_BOOSTER_STATE_CHANGED, game::BoostType::Bots, false);
    EXPECT_FLOAT_EQ(scene.Movement().CurrentSpeed(), 5.0f) << "other boosts are not ours";
    Bus().Broadcast(MessagesKeys::ON_BOOSTER_STATE_CHANGED, game::BoostType::PlayerSpeed, false);
    EXPECT_FLOAT_EQ(scene.Movement().CurrentSpeed(), 4.0f);
}

TEST_F(PlayerCarry, CapacityChangesRecomputeTheSpeed) {
    scene.Collect({PartType::Plank, PartType::Plank, PartType::Plank, PartType::Plank,
                   PartType::Plank, PartType::Plank});
    // No capacity has been broadcast yet, so the starting 15 applies: 5 - 6/15 = 4.6.
    EXPECT_NEAR(scene.Movement().MoveSpeed(), 5.0f - 6.0f / 15.0f, 1e-4);
    Bus().Broadcast(MessagesKeys::SET_CAPACITY, 6);
    EXPECT_NEAR(scene.Movement().MoveSpeed(), 4.0f, 1e-4) << "6 of 6 is a full load";
    Bus().Broadcast(MessagesKeys::SET_CAPACITY, 0);
    EXPECT_NEAR(scene.Movement().MoveSpeed(), 4.0f, 1e-4) << "no capacity: full, no division";
}

// The shop, the saved cart state and the cart's own TakeCart may report in any order at
// start; the cart's increments must count once.
TEST(PlayerCart, IncrementsCountOnceInEveryRestoreOrder) {
    enum Event { Capacity, Limits, Take };
    // Has to start in ascending order: next_permutation stops after the last ordering, so only a
    // sorted start goes through all six.
    std::vector<Event> order{Capacity, Limits, Take};
    do {
        // A new world and scene for each order, so that no cart or capacity is left from the
        // previous one.
        testing_support::TestWorld fresh;
        // Set before the scene is made, so the saved state is in place when the scene starts and
        // the TakeCart below comes on top of it.
        game::DataController::SetIsCartTook(true);
        player_test::PlayerScene s(fresh);
        for (int i = 0; i < 10; ++i) s.Collect({PartType::Plank});
        for (Event e : order) {
            if (e == Capacity) Bus().Broadcast(MessagesKeys::SET_CAPACITY, 15);
            if (e == Limits) Bus().Broadcast(MessagesKeys::SET_SPEED_LIMITS, 4.0f, 5.0f);
            if (e == Take) s.Carrier().TakeCart();
        }
        SCOPED_TRACE(::testing::PrintToString(order));
        // The cart adds 15 to the capacity and 4 to both speed limits: 15 + 15 = 30, 4 + 4 = 8 and
        // 5 + 4 = 9. Counted twice, the capacity would be 45. With ten planks the speed is 9 -
        // 10/30, about 8.67.
        EXPECT_EQ(s.Carrier().Capacity(), 30);
        EXPECT_FLOAT_EQ(s.Movement().MinSpeed(), 8.0f);
        EXPECT_FLOAT_EQ(s.Movement().MaxSpeed(), 9.0f);
        EXPECT_NEAR(s.Movement().MoveSpeed(), 9.0f - 10.0f / 30.0f, 1e-4);
        EXPECT_TRUE(fresh.Scene().Find("Player/Cart")->ActiveSelf());
        ASSERT_NE(fresh.Scene().Find("Player/Cart/Stack"), nullptr)
            << "the stack rides on the cart";
        // The stack becomes a child of the cart at once but takes a moment to slide to its place.
        fresh.AdvanceGame(0.35);
        EXPECT_TRUE(
            engine::NearlyEqual(fresh.Scene().Find("Player/Cart/Stack")->LocalPosition(),
                                fresh.Scene().Find("Player/Cart/PartsPosCart")->LocalPosition()))
            << "slid into its place on the cart";

        // A capacity broadcast while the cart is in use sets the value without the cart, and the
        // 15 is added again: 35.
        Bus().Broadcast(MessagesKeys::SET_CAPACITY, 20);
        EXPECT_EQ(s.Carrier().Capacity(), 35);

        s.Carrier().DropCart();
        // Dropping the cart goes back to the latest broadcast value, 20, not to the 15 that held
        // when the cart was taken.
        EXPECT_EQ(s.Carrier().Capacity(), 20);
        EXPECT_FLOAT_EQ(s.Movement().MinSpeed(), 4.0f);
        EXPECT_FLOAT_EQ(s.Movement().MaxSpeed(), 5.0f);
        EXPECT_NE(fresh.Scene().Find("Player/Stack"), nullptr) << "back on the character";
        EXPECT_FALSE(fresh.Scene().Find("Player/Cart")->ActiveSelf());
    } while (std::next_permutation(order.begin(), order.end()));
}

TEST_F(PlayerCarry, BonusPartsGoAboveTheCapacity) {
    // One below the starting capacity of 15, so four of the five bonus bricks go over the limit.
    for (int i = 0; i < 14; ++i) scene.Collect({PartType::Plank});
    auto bonus = std::make_shared<std::vector<Part*>>();
    for (int i = 0; i < 5; ++i) bonus->push_back(&scene.TakeFromPool(PartType::Brick));
    // Sent as a shared pointer, since the parts are collected in later frames, after the broadcast
    // has returned.
    Bus().Broadcast(MessagesKeys::BONUS_PARTS_TAKEN, bonus);
    EXPECT_EQ(scene.Carrier().AllParts().size(), 14u) << "one part per 0.01 s";
    // A frame is longer than 0.01 s, so the pile flies in one part a frame, from the next.
    for (std::size_t frame = 1; frame <= 5; ++frame) {
        world.Step();
        EXPECT_EQ(scene.Carrier().AllParts().size(), 14u + frame) << "frame " << frame;
    }
    // More time than the pile needs, to show that nothing is added after the fifth brick.
    world.AdvanceGame(0.2);
    EXPECT_EQ(scene.Carrier().AllParts().size(), 19u);
    EXPECT_EQ(scene.Carrier().Parts(PartType::Brick).size(), 5u);
}

TEST_F(PlayerCarry, AFullStackLeavesThePartWithTheGiver) {
    Bus().Broadcast(MessagesKeys::SET_CAPACITY, 1);
    scene.Collect({PartType::Plank});
    Part& extra = scene.TakeFromPool(PartType::Plank);
    // Created after the first plank was collected, so anything it sees could only come from the
    // refused part.
    player_test::KindEvents collected(MessagesKeys::ON_PART_COLLECTED);
    EXPECT_FALSE(scene.Carrier().CollectOnePart(extra, true, true, false, false));
    EXPECT_TRUE(extra.GetNode().ActiveSelf()) << "not sent back to the pool";
    EXPECT_TRUE(collected.seen.empty());
}

TEST_F(PlayerCarry, ClearingCollectedPartsEmptiesEveryKindAndRestoresTheSpeed) {
    scene.Collect({PartType::Plank, PartType::Brick, PartType::Block, PartType::Metal,
                   PartType::Plastic, PartType::Dynamit});
    // Six of six is a full load at speed 4, so the 5 expected at the end shows that clearing
    // recomputes the speed.
    Bus().Broadcast(MessagesKeys::SET_CAPACITY, 6);
    Bus().Broadcast(MessagesKeys::CLEAR_COLLECTED_PARTS);
    for (PartType type : {PartType::Plank, PartType::Block, PartType::Brick, PartType::Metal,
                          PartType::Plastic, PartType::Dynamit}) {
        Part* given = nullptr;
        // Asks for each kind separately, because the parts are also kept by kind and an empty
        // overall list would not show a leftover there.
        EXPECT_FALSE(scene.Offloader().TryOffloadPartByType(type, given, false));
    }
    EXPECT_TRUE(scene.Carrier().AllParts().empty());
    EXPECT_FLOAT_EQ(scene.Movement().MoveSpeed(), 5.0f) << "the new stage starts unladen";
    EXPECT_FALSE(world.Scene().Find("Player/Stack/Salver")->ActiveSelf());
}

TEST_F(PlayerCarry, TheCheatAddsPartsUpToTheCapacity) {
    Bus().Broadcast(MessagesKeys::SET_CAPACITY, 4);
    // Asks for two more than fit. Four of the pool's ten bricks are carried, so six must be in the
    // pool again.
    scene.Carrier().AddPartsCheat(PartType::Brick, 6);
    EXPECT_EQ(scene.Carrier().Parts(PartType::Brick).size(), 4u);
    EXPECT_EQ(scene.Pools().GetPoolByType(PartType::Brick)->pool.Size(), 10u - 4u)
        << "the two refused went back to the pool";
}

}  // namespace
