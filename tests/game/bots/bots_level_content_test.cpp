// The bots in the real level scene: the shop holds the five bots of the offers, each of the
// kind its id names and wired to the shared piles and converters, and the boost bots wait
// switched off.

#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "engine/events/event_bus.h"
#include "engine/runtime/engine.h"
#include "engine/ui/button.h"
#include "game/autoplay/bots_planner.h"
#include "game/autoplay/pilot_view.h"
#include "game/bots/bot_collection_controller.h"
#include "game/bots/bot_controller.h"
#include "game/bots/bot_energy_controller.h"
#include "game/bots/bot_free_button.h"
#include "game/bots/bot_movement_controller.h"
#include "game/bots/bots_activator_controller.h"
#include "game/bots/bots_booster_controller.h"
#include "game/bots/bots_offloading_point_trigger.h"
#include "game/bots/bots_shop_tutorial.h"
#include "game/core/data_controller.h"
#include "game/core/messages_keys.h"
#include "game/economy/buyable_bot.h"
#include "game/player/parts_check.h"
#include "game/production/converting_conveer.h"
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

// Two bots at work when the game is quit: each comes back on the energy it had left, and what
// they carried is not brought back (stacks are not saved): the converter the converting bot
// fed holds after the restart what it held at the quit, and over the quit and the work after
// it the parts check finds no part held twice or lost.
TEST_F(LevelSceneTest, BotsAtWorkWhenTheGameQuitsResumeTheirEnergyAndCarryNothingTwice) {
    auto check = std::make_unique<game::PartsCheck>();
    game::PartsCheck& parts = *check;
    world.Engine().AddService(typeid(game::PartsCheck), std::move(check));
    Start({{"BUYABLE_OBJECT_10", 1},
           {"BUYABLE_OBJECT_40", 1},
           {"converter_0", 1},
           {"additionalMechanic_0", 1},
           {"firstLevelMap", 1},  // past the first map: a restart goes straight to the stage
           {"botEnergy0", 90},
           {"botEnergy2", 60}});
    const int ids[] = {0, 2};
    auto bot = [&](int id) {
        return Node("/Shared/BotsShop")
            .GetComponent<game::BotsActivatorController>()
            ->Bot(id)
            ->Bot();
    };
    auto converter = [&] {
        return Node("/Shared/BlocksConverter/Converter").GetComponent<game::ConvertingConveer>();
    };
    auto carried = [&](int id) {
        return bot(id)->GetNode().GetComponent<game::BotCollectionController>()->AllParts().size();
    };
    for (int second = 0; second < 40 && carried(0) == 0; ++second) world.AdvanceGame(1);
    ASSERT_GT(carried(0), 0u) << "the converting bot carries planks at the quit";
    std::map<int, int> energyAtQuit;
    for (int id : ids) {
        ASSERT_TRUE(bot(id)->Movement()->IsActive()) << id;
        energyAtQuit[id] = bot(id)->Energy()->Energy();
    }
    EXPECT_LT(energyAtQuit[0], 90) << "the period counted down while the bot worked";
    const int inputAtQuit = converter()->InputCount() + converter()->PartsInMachine();

    Start();  // the game starts again on what was stored
    world.Step(2);
    EXPECT_EQ(converter()->InputCount() + converter()->PartsInMachine(), inputAtQuit)
        << "the converter got back what it held, nothing the bot still carried";
    world.AdvanceGame(4);
    for (int id : ids) {
        EXPECT_TRUE(bot(id)->Movement()->IsActive()) << "bot " << id << " works again";
        const int energy = bot(id)->Energy()->Energy();
        EXPECT_LE(energy, energyAtQuit[id]) << id;
        EXPECT_GE(energy, energyAtQuit[id] - 5) << "bot " << id << " resumed its own period";
    }
    world.AdvanceGame(10);
    EXPECT_GT(parts.Checks(), 0);
    EXPECT_EQ(parts.Faults(), 0);
}

}  // namespace

namespace {

// The first level gives its building bot away: the free button on that bot's offer is bound to
// the shop's own slot, so the pilot takes the gift rather than paying, and taking it stores the
// once-ever key, buys the bot without payment and starts it.
TEST_F(LevelSceneTest, TheFreeButtonOfTheBuildingBotGivesTheShopsBotAway) {
    Start();
    world.Step(3);
    auto* shop = Node("/Shared/BotsShop").GetComponent<game::BotsActivatorController>();
    game::BuyableBot* slot = shop->Bot(2);
    ASSERT_NE(slot, nullptr);
    engine::Node& button = Node("/Shared/BotsShop/Slot2/Spot/Panel/FreeButton");
    auto* free = button.GetComponent<game::BotFreeButton>();
    ASSERT_NE(free, nullptr);
    EXPECT_EQ(free->Bot(), slot) << "bound to the shop's slot of bot 2";
    ASSERT_TRUE(free->IsUnused());

    // The first level's forced offer, as its bots tutorial asks for it.
    engine::EventBus::Instance().Broadcast(game::MessagesKeys::ACTIVATE_NEXT_BOT, true);
    world.AdvanceGame(2);
    ASSERT_TRUE(slot->IsOffered());
    // Its panel shows while the player stands at the bot.
    Node("/Shared/Player").SetPosition(slot->GetNode().Position());
    world.AdvanceGame(0.5);
    ASSERT_TRUE(button.ActiveInHierarchy()) << "the offer shows its free button";
    EXPECT_EQ(free->Key(), game::BotsShopTutorial::kFirstFreeKey);
    // With the money for it at hand the pilot still takes the bot as a gift.
    game::DataController::SetCurrency(1000);
    game::PilotView view;
    view.Read(world.Scene());
    game::BotsPlanner planner;
    planner.Bind(world.Scene());
    EXPECT_EQ(planner.Next(view).What(), "take free bot 2");

    button.GetComponent<engine::Button>()->OnClick().Invoke();
    world.Step();
    EXPECT_EQ(engine::Storage::Prefs().GetInt(std::string(game::BotsShopTutorial::kFirstFreeKey)),
              1);
    EXPECT_TRUE(slot->IsBought());
    EXPECT_EQ(game::DataController::Currency(), 1000) << "nothing was paid";
    EXPECT_TRUE(slot->Bot()->GetNode().ActiveInHierarchy()) << "the bot was started";
    EXPECT_FALSE(button.ActiveSelf()) << "the button is gone for good";
}

}  // namespace
