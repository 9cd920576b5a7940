// The fleet: the order bots are offered in per level, the last offer kept across restarts,
// the free bot, the energy period and its timer, the converting bots' start rule and the
// bots boost.

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "engine/events/event_bus.h"
#include "engine/storage/storage.h"
#include "game/bots/bot_energy_controller.h"
#include "game/bots/bot_free_button.h"
#include "game/bots/bots_activator_controller.h"
#include "game/bots/bots_booster_controller.h"
#include "game/bots/converting_bot_controller.h"
#include "game/core/data_controller.h"
#include "game/core/messages_keys.h"
#include "game/economy/buyable_bot.h"
#include "game/monetisation/analytics_manager.h"
#include "tests/support/test_world.h"

namespace {

using game::BotsActivatorController;
using game::DataController;
using game::MessagesKeys;

// Five shop spots with bots of the base kind (they only need an id), a free button for spot 2
// and a converting bot "Feeder".
std::string ShopScene() {
    std::string slots;
    for (int id = 0; id < 5; ++id) {
        const std::string n = "Slot" + std::to_string(id);
        // Each slot's node ends with a comma, so another node has to follow the slots in the list.
        // The _index is the id plus one: slot 2 has index 3.
        slots += R"({"name": ")" + n + R"(", "components": [{"type": "BuyableBot",
            "_name": "Bot", "_cost": 10, "_id": )" +
                 std::to_string(id) + R"(, "_index": )" + std::to_string(id + 1) +
                 R"(, "_hideObject": ")" + n + R"(/Spot", "_botController": ")" + n +
                 R"(/Bot", "_objectToBuy": ")" + n + R"(/Bot"}],
            "children": [{"name": "Spot", "active": false},
                         {"name": "Bot", "components": [{"type": "BotController"},
                                                        {"type": "BotEnergyController"}]}]},)";
    }
    return R"({"name": "shop", "nodes": [)" + slots + R"(
        {"name": "Free", "components": [{"type": "Button"},
            {"type": "BotFreeButton", "_buyableBot": "/Slot2", "_index": 0}]},
        {"name": "Table", "active": false},
        {"name": "Shop", "components": [{"type": "BotsActivatorController",
            "_bots": ["/Slot0", "/Slot1", "/Slot2", "/Slot3", "/Slot4"], "_table": "/Table"}]},
        {"name": "Feeder", "components": [{"type": "ConvertingBotController", "_id": 1},
                                          {"type": "BotEnergyController"}]}]})";
}

// Loading the scene text a second time on the same world plays a restart: the nodes are built anew
// while the stored level, purchases and last offer stay.
class FleetTest : public ::testing::Test {
protected:
    // The level is stored before the load because the first offer depends on it, and the step lets
    // the shop make that offer: level 1 shows bot 0 with nothing else done.
    void Open(int level) {
        DataController::SetLevel(level);
        world.LoadText(ShopScene());
        world.Step();
    }
    // The ids of the spots shown, in id order.
    std::vector<int> Offered() {
        // Bought spots stay in this list, and the ids come out ascending whatever the order of the
        // offers, so bot 2 followed by bot 0 reads {0, 2}.
        std::vector<int> ids;
        for (int id = 0; id < 5; ++id)
            if (Slot(id).IsOffered()) ids.push_back(id);
        return ids;
    }
    game::BuyableBot& Slot(int id) {
        return *world.Scene().Find("Slot" + std::to_string(id))->GetComponent<game::BuyableBot>();
    }
    BotsActivatorController& Shop() {
        return *world.Scene().Find("Shop")->GetComponent<BotsActivatorController>();
    }
    void Buy(int id) {
        Slot(id).Buy(true);
        world.Step();
    }
    static void Broadcast(bool force) {
        engine::EventBus::Instance().Broadcast(MessagesKeys::ACTIVATE_NEXT_BOT, force);
    }

    testing_support::TestWorld world;
};

struct OfferCase {
    const char* what;
    int level;
    // Bots bought in this order; kForce: an item with the first-bot flag opens (a forced
    // request, with its camera fly-by).
    std::vector<int> steps;
    std::vector<int> offered;
    // The latest offer, which need be neither the highest id nor the last bot bought; -1 while
    // nothing has been offered.
    int last;
};

constexpr int kForce = -1;

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// OfferCase; without it a failing case would print as raw bytes.
void PrintTo(const OfferCase& c, std::ostream* os) {
    *os << c.what;
}

class OfferOrder : public FleetTest, public ::testing::WithParamInterface<OfferCase> {};

// On level 1 with steps 0 and 2, opening offers bot 0, buying it offers bot 2 and buying that
// offers bot 3: the spots are {0, 2, 3} and the last offer is 3.
TEST_P(OfferOrder, FollowsTheLevelsSequence) {
    const OfferCase& c = GetParam();
    Open(c.level);
    for (int step : c.steps) {
        if (step == kForce) {
            Broadcast(true);
            world.AdvanceGame(1.5);  // the fly-by's second
        } else {
            Buy(step);
        }
    }
    EXPECT_EQ(Offered(), c.offered);
    EXPECT_EQ(DataController::GetLastActiveBotId(), c.last);
}

// The rows fix these orders: level 0 gives 2 then 0, each only on request; level 1 gives 0, 2, 3
// and then stops; level 2 adds 1 after them, on request only; level 5 runs 0, 2, 3, 1, 4 by
// purchases alone.
INSTANTIATE_TEST_SUITE_P(
    Levels, OfferOrder,
    ::testing::Values(
        OfferCase{"level 0 offers nothing unasked", 0, {}, {}, -1},
        OfferCase{"level 0 offers bot 2 when asked", 0, {kForce}, {2}, 2},
        OfferCase{"level 0 buying bot 2 offers nothing unasked", 0, {kForce, 2}, {2}, 2},
        OfferCase{"level 0 then bot 0 on the next request", 0, {kForce, 2, kForce}, {0, 2}, 0},
        OfferCase{"level 1 offers bot 0 at once", 1, {}, {0}, 0},
        OfferCase{"level 1: 0, then 2, then 3", 1, {0, 2}, {0, 2, 3}, 3},
        OfferCase{"level 1 stops after bot 3", 1, {0, 2, 3, kForce}, {0, 2, 3}, 3},
        OfferCase{"level 2 holds bot 1 back", 2, {0, 2, 3}, {0, 2, 3}, 3},
        OfferCase{"level 2 offers bot 1 when asked", 2, {0, 2, 3, kForce}, {0, 1, 2, 3}, 1},
        OfferCase{"level 5 goes through the full order", 5, {0, 2, 3, 1}, {0, 1, 2, 3, 4}, 4}),
    [](const auto& param) {
        // Test names may hold only letters, digits and underscores and must be unique, so two
        // labels that differ in punctuation alone would clash.
        std::string name = param.param.what;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST_F(FleetTest, ARestartOffersTheLastOfferedBotAgain) {
    Open(1);
    Buy(0);
    EXPECT_EQ(DataController::GetLastActiveBotId(), 2);
    world.LoadText(ShopScene());  // the game comes back
    world.Step();
    EXPECT_TRUE(Slot(2).IsOffered());
    EXPECT_TRUE(Slot(0).IsBought()) << "a bought bot restores itself";
    EXPECT_EQ(Shop().ActivatedBots(), 2);
    Buy(2);
    EXPECT_TRUE(Slot(3).IsOffered());
}

TEST_F(FleetTest, ANewLevelHidesEverySpotAndStartsTheNewOrder) {
    Open(1);
    Buy(0);
    // Both levels begin with bot 0, so the reset shows in spot 2 leaving the list and in the last
    // offer going from 2 back to 0. The level is set before the message, so that the order started
    // is level 2's.
    DataController::SetLevel(2);
    engine::EventBus::Instance().Broadcast(MessagesKeys::CLEAR_COLLECTED_PARTS);
    world.Step();
    EXPECT_EQ(Offered(), std::vector<int>{0});
    EXPECT_FALSE(Slot(0).IsBought()) << "the spot can be bought again";
    EXPECT_EQ(DataController::GetLastActiveBotId(), 0);
}

TEST_F(FleetTest, TheFreeButtonGivesItsBotOnceEver) {
    Open(0);
    Broadcast(true);
    world.AdvanceGame(1.5);
    auto& free = *world.Scene().Find("Free")->GetComponent<game::BotFreeButton>();
    EXPECT_EQ(free.Key(), "freeBotButton0");
    free.OnClick();
    world.Step();
    EXPECT_TRUE(Slot(2).IsBought());
    EXPECT_EQ(engine::Storage::Prefs().GetInt("freeBotButton0"), 1);
    EXPECT_FALSE(world.Scene().Find("Free")->ActiveSelf());
    // The scene text has the button active, so only the stored key can keep it hidden after this
    // load.
    world.LoadText(ShopScene());
    world.Step();
    EXPECT_FALSE(world.Scene().Find("Free")->ActiveSelf()) << "never shown again";
}

TEST_F(FleetTest, ConvertingBotOneStartsOnlyWithBothConverters) {
    Open(3);
    auto& feeder = *world.Scene().Find("Feeder")->GetComponent<game::ConvertingBotController>();
    feeder.Activate();
    EXPECT_TRUE(feeder.IsWaitingForConverters());
    // Converter 1 comes first to show that one message is not enough. Each converter is saved
    // before its message goes out, so a listener reading the store finds it there.
    DataController::SaveConverter(1);
    engine::EventBus::Instance().Broadcast(MessagesKeys::ON_CONVERTER_BOUGHT_ID, 1);
    EXPECT_TRUE(feeder.IsWaitingForConverters()) << "converter 0 is still missing";
    DataController::SaveConverter(0);
    engine::EventBus::Instance().Broadcast(MessagesKeys::ON_CONVERTER_BOUGHT_ID, 0);
    EXPECT_FALSE(feeder.IsWaitingForConverters());
    auto* energy = world.Scene().Find("Feeder")->GetComponent<game::BotEnergyController>();
    EXPECT_EQ(energy->Energy(), energy->WorkTime()) << "started: its period runs";
}

struct PeriodCase {
    int stored;
    int workTime;
    int period;
};

void PrintTo(const PeriodCase& c, std::ostream* os) {
    *os << "stored " << c.stored << " of " << c.workTime;
}

class EnergyPeriod : public FleetTest, public ::testing::WithParamInterface<PeriodCase> {};

// A stored value counts as interrupted only strictly between 0 and the work time: 37 of 120
// resumes at 37, while 150, 0, -1 and 120 itself all give 120.
TEST_P(EnergyPeriod, ResumesAnInterruptedPeriodAndGivesOthersAFullOne) {
    const PeriodCase& c = GetParam();
    game::AnalyticsManager::Instance().SetBotsTime(c.workTime);
    Open(1);
    // Stored once the scene has already started, under the feeder's id 1, so it is the
    // StartCountDown below that has to pick it up.
    DataController::SaveBotEnergy(1, c.stored);
    auto* energy = world.Scene().Find("Feeder")->GetComponent<game::BotEnergyController>();
    energy->StartCountDown({});
    EXPECT_EQ(energy->Energy(), c.period);
}

INSTANTIATE_TEST_SUITE_P(Stored, EnergyPeriod,
                         ::testing::Values(PeriodCase{37, 120, 37}, PeriodCase{150, 120, 120},
                                           PeriodCase{0, 120, 120}, PeriodCase{-1, 120, 120},
                                           PeriodCase{120, 120, 120}));

TEST_F(FleetTest, TheTimerShowsMinutesAndTwoDigitSeconds) {
    Open(1);
    auto* energy = world.Scene().Find("Feeder")->GetComponent<game::BotEnergyController>();
    // The pairs sit on the edges: 120 and 119 on either side of a full minute, 10 and 9 where the
    // leading zero begins. 70 is one minute and 10 seconds, hence 1:10.
    for (const auto& [seconds, shown] : std::vector<std::pair<int, std::string>>{
             {120, "2:00"}, {119, "1:59"}, {70, "1:10"}, {10, "0:10"}, {9, "0:09"}, {0, "0:00"}}) {
        energy->SetTimerValue(seconds);
        EXPECT_EQ(energy->TimerText(), shown) << seconds;
    }
}

}  // namespace
