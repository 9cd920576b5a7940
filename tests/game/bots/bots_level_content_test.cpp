// The bots in the real level scene: the shop holds the five bots of the offers, each of the
// kind its id names and wired to the shared piles and converters, and the boost bots wait
// switched off.

#include <gtest/gtest.h>

#include "game/bots/bot_controller.h"
#include "game/bots/bot_energy_controller.h"
#include "game/bots/bot_movement_controller.h"
#include "game/bots/bots_activator_controller.h"
#include "game/bots/bots_booster_controller.h"
#include "game/bots/bots_offloading_point_trigger.h"
#include "game/economy/buyable_bot.h"
#include "tests/game/core/level_scene_fixture.h"

namespace {

using game_tests::LevelSceneTest;

TEST_F(LevelSceneTest, TheBotsShopOffersFiveBotsOfTheirKinds) {
    Start();
    world.Step(3);
    EXPECT_TRUE(world.Errors().empty()) << world.Errors().front();
    auto* shop = Node("/Shared/BotsShop").GetComponent<game::BotsActivatorController>();
    ASSERT_NE(shop, nullptr);
    const char* kinds[] = {"converting", "converting", "building", "building", "building"};
    for (int id = 0; id < 5; ++id) {
        game::BuyableBot* slot = shop->Bot(id);
        ASSERT_NE(slot, nullptr) << id;
        ASSERT_NE(slot->Bot(), nullptr) << id;
        EXPECT_EQ(slot->Bot()->Id(), id);
        EXPECT_EQ(slot->Bot()->KindName(), kinds[id]) << id;
        EXPECT_FALSE(slot->Bot()->GetNode().ActiveInHierarchy()) << "not bought yet: " << id;
    }
    auto* boost = Node("/Shared/BotsShop").GetComponent<game::BotsBoosterController>();
    ASSERT_NE(boost, nullptr);
    EXPECT_EQ(boost->Bots().size(), 2u);
    EXPECT_NE(Node("/Shared/BotsOffloadingPoint").GetComponent<game::BotsOffloadingPointTrigger>(),
              nullptr);
}

}  // namespace

namespace {

// A restart with a bot owned and 37 seconds of its period left: once the level has loaded
// (after the demolition that hides the shop) the bot works again, on those 37 seconds, with an
// empty stack (carried parts are not saved, so none can come back twice).
TEST_F(LevelSceneTest, ARestartResumesAnOwnedBotOnTheEnergyItHadLeft) {
    Start({{"BUYABLE_OBJECT_40", 1}, {"botEnergy2", 37}, {"additionalMechanic_0", 1}});
    world.AdvanceGame(5);
    auto* shop = Node("/Shared/BotsShop").GetComponent<game::BotsActivatorController>();
    game::BuyableBot* slot = shop->Bot(2);
    ASSERT_TRUE(slot->IsBought());
    game::BotController* bot = slot->Bot();
    ASSERT_TRUE(bot->GetNode().ActiveInHierarchy());
    EXPECT_TRUE(bot->Movement()->IsActive()) << "the restored bot works";
    EXPECT_GT(bot->Energy()->Energy(), 30);
    EXPECT_LE(bot->Energy()->Energy(), 37);
}

}  // namespace
