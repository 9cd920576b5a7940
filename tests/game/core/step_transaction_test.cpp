// A step of play is stopped in a child process right after each of its writes in turn, as a
// kill would stop it; what the next start finds must be the state before the step or after
// it, never one between.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "engine/events/event_bus.h"
#include "engine/storage/storage.h"
#include "engine/storage/storage_transaction.h"
#include "game/channel/sdk_callback.h"
#include "game/channel/sdk_manager.h"
#include "game/core/data_controller.h"
#include "game/core/messages_keys.h"
#include "game/economy/wallet.h"
#include "game/levels/camera_switcher.h"
#include "tests/engine/storage_test_support.h"
#include "tests/game/channel/channel_test_support.h"
#include "tests/game/construction/building_fixture.h"
#include "tests/game/economy/buyables_fixture.h"
#include "tests/game/production/converter_fixture.h"

namespace {

using engine::IntMap;
using game::DataController;

constexpr int kStopped = 42;
constexpr int kNever = 1 << 30;
int gWritesLeft = kNever;

void CountWrite() {
    if (--gWritesLeft == 0) _exit(kStopped);
}

// A scenario brings the store at `path` to the state before its step, then takes the step.
struct Scenario {
    std::function<void(const std::string& path)> prepare;
    std::function<void()> step;
};

// Runs the scenario in a child that stops right after the step's `stopAfter`-th write (none
// when kNever; the step is skipped when 0). True when the child was stopped there.
bool RunStopped(const Scenario& scenario, const std::string& path, int stopAfter) {
    std::filesystem::remove(path);
    std::filesystem::remove(path + "-wal");
    std::filesystem::remove(path + "-shm");
    const pid_t child = fork();
    if (child == 0) {
        scenario.prepare(path);
        if (stopAfter > 0) {
            gWritesLeft = stopAfter;
            engine::storage_faults::SetAfterWrite(&CountWrite);
            scenario.step();
        }
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status)) << "the child crashed";
    return WIFEXITED(status) && WEXITSTATUS(status) == kStopped;
}

// Everything stored, as the next start reads it.
std::string Committed(const std::string& path) {
    EXPECT_TRUE(engine::Storage::Open(path));
    std::string text;
    engine::Storage::Prefs().ForEach([&](const std::string& key, const engine::PrefValue& value) {
        text += key + "=" + std::visit([](const auto& v) { return fmt::format("{}", v); }, value) +
                "\n";
    });
    engine::Storage::Saves().ForEach([&](const std::string& id, const engine::Value& value) {
        text += id + ":" + engine::ToJson(value) + "\n";
    });
    engine::Storage::Close();
    return text;
}

void ExpectAllOrNothing(const Scenario& scenario) {
    storage_test::TempDir dir;
    const std::string path = dir.File("progress.db");
    RunStopped(scenario, path, 0);
    const std::string before = Committed(path);
    ASSERT_FALSE(RunStopped(scenario, path, kNever));
    const std::string after = Committed(path);
    ASSERT_NE(before, after) << "the step stored nothing";
    int stops = 0;
    for (int n = 1; RunStopped(scenario, path, n); ++n) {
        ++stops;
        const std::string found = Committed(path);
        EXPECT_TRUE(found == before || found == after) << "stopped after write " << n << ":\n"
                                                       << found << "\nbefore:\n"
                                                       << before << "\nafter:\n"
                                                       << after;
    }
    EXPECT_GE(stops, 2) << "the step should make several writes";
}

constexpr const char* kBuilding = "CONSTRUCTION_DogHouse";

// Building worlds are made in the child only, which never returns to the test.
construction_test::BuildingWorld* gBuilding = nullptr;
economy_test::BuyablesWorld* gBuyables = nullptr;
converter_test::ConverterWorld* gConverter = nullptr;
channel_test::Calls* gChannelCalls = nullptr;

TEST(StepTransaction, AnItemCompletedByItsLastPartIsStoredWholeOrNotAtAll) {
    ExpectAllOrNothing({[](const std::string& path) {
                            gBuilding = new construction_test::BuildingWorld();
                            ASSERT_TRUE(engine::Storage::Open(path));
                            gBuilding->Manager().Activate();
                            gBuilding->Feed("Floor", 4);
                            gBuilding->Settle();
                        },
                        [] { gBuilding->Feed("Floor", 1); }});
}

TEST(StepTransaction, TheFinalItemRaisesLevelAndStageTogether) {
    ExpectAllOrNothing(
        {[](const std::string& path) {
             gBuilding = new construction_test::BuildingWorld();
             ASSERT_TRUE(engine::Storage::Open(path));
             DataController::SetLevel(2);
             engine::Storage::Saves().Save(kBuilding, IntMap{{0, 5}, {1, 3}, {2, 2}, {3, 1}});
             gBuilding->Manager().Activate();
             gBuilding->Settle();
         },
         [] { gBuilding->Feed("Roof", 1); }});
}

TEST(StepTransaction, APurchaseDebitsAndStoresTheBoughtConverterTogether) {
    ExpectAllOrNothing({[](const std::string& path) {
                            gBuyables = new economy_test::BuyablesWorld();
                            // Converter 0 is offered once the first block item is.
                            engine::EventBus::Instance().Broadcast(
                                game::MessagesKeys::ON_FIRST_BLOCK_ITEM_ACTIVE, nullptr);
                            // ...when the view showing it has arrived.
                            gBuyables->world.AdvanceGame(game::CameraSwitcher::TransitionTime() +
                                                         0.1);
                            ASSERT_TRUE(engine::Storage::Open(path));
                            game::Wallet::Earn(200);
                        },
                        [] { economy_test::BuyablesWorld::Tap(gBuyables->BuyButton(0)); }});
}

// The cart for a rewarded video: taken, and its running time, stored together.
TEST(StepTransaction, ACartGrantedForARewardedVideoIsStoredWholeOrNotAtAll) {
    ExpectAllOrNothing({[](const std::string& path) {
                            gBuyables = new economy_test::BuyablesWorld(2);
                            gChannelCalls = new channel_test::Calls();
                            game::SDKManager::Instance().SetBridge(
                                std::make_unique<channel_test::RecordingBridge>(*gChannelCalls));
                            gBuyables->PutPlayer({6, 0, -10});  // its offer opens
                            gBuyables->world.Step(3);
                            ASSERT_TRUE(engine::Storage::Open(path));
                        },
                        [] {
                            economy_test::BuyablesWorld::Tap(
                                gBuyables->Button("Cart", "Offer/Panel/AdButton"));
                            game::SDKCallBack::Instance().ReportRewardVideo("1");
                            gBuyables->world.Step();
                        }});
}

TEST(StepTransaction, AConvertedPartLeavesTheInputAndJoinsTheOutputTogether) {
    ExpectAllOrNothing({[](const std::string& path) {
                            gConverter = new converter_test::ConverterWorld();
                            gConverter->world.Step();
                            ASSERT_TRUE(engine::Storage::Open(path));
                            gConverter->Converter().AddInputParts(1);
                        },
                        [] { gConverter->world.AdvanceGame(15); }});
}

// Scopes nest: only the outermost commits, and an exception rolls the whole step back.
TEST(StepTransaction, InnerScopesJoinTheOuterAndAnExceptionRollsBack) {
    storage_test::TempDir dir;
    const std::string path = dir.File("progress.db");
    ASSERT_TRUE(engine::Storage::Open(path));
    try {
        engine::StorageTransaction outer;
        engine::Storage::Prefs().SetInt("a", 1);
        {
            engine::StorageTransaction inner;
            engine::Storage::Prefs().SetInt("b", 2);
        }
        throw std::runtime_error("stopped");
    } catch (const std::runtime_error&) {
    }
    {
        engine::StorageTransaction outer;
        engine::StorageTransaction inner;
        engine::Storage::Prefs().SetInt("c", 3);
    }
    engine::Storage::Close();
    EXPECT_EQ(Committed(path), "c=3\n");
}

}  // namespace
