// The first-level tutorial in the real level scene: where its arrow points at each step, what it
// saves, where a restarted game resumes, and a player who runs ahead of it.

#include "game/guidance/tutorial_large.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/events/event_bus.h"
#include "engine/scene/node.h"
#include "engine/storage/storage.h"
#include "engine/ui/button.h"
#include "game/construction/construct_item.h"
#include "game/construction/construction_manager.h"
#include "game/core/data_controller.h"
#include "game/core/messages_keys.h"
#include "game/economy/buyable_generator.h"
#include "game/economy/buyable_object.h"
#include "game/guidance/pointer_canvas.h"
#include "game/player/part.h"
#include "game/player/parts_pool_controller.h"
#include "game/production/generator.h"
#include "tests/game/core/level_scene_fixture.h"

namespace {

using game::DataController;
using game::MessagesKeys;
using game::PartType;
using game::TutorialLarge;

// Every path here starts with a slash, the form TargetPath builds, so a target can be compared
// with these constants directly.
constexpr const char* kTutorial = "/LevelLoader/LevelDog/Tutorial";
constexpr const char* kPallet = "/Shared/PartSpawner/Pallet";
constexpr const char* kConverter = "/Shared/BlocksConverter";
constexpr const char* kPorch = "/LevelLoader/LevelDog/BuildingLevel/Yard/DogHouse/Porch";

// The helpers stand in for the player: they broadcast the events, hand over pooled parts or buy
// directly, then step the world so that the tutorial has reacted before a check reads its target.
class TutorialLargeTest : public game_tests::LevelSceneTest {
protected:
    // The building level of stage 0 (the demolition done), with these steps already saved.
    void StartAfterDemolition(const std::vector<int>& savedSteps) {
        // The prefs go in before the scene loads, so the level starts with the demolition already
        // done and needs no START_TUTORIAL broadcast, unlike a fresh game.
        Prefs prefs{{"additionalMechanic_0", 1}};
        // Each number becomes a key of its own: {0, 2} writes is_tutorial_completed_0 and
        // is_tutorial_completed_2, both set to 1.
        for (int step : savedSteps)
            prefs.emplace_back("is_tutorial_completed_" + std::to_string(step), 1);
        Start(prefs);
        world.Step(3);
    }
    TutorialLarge& Tutorial() { return *Node(kTutorial).GetComponent<TutorialLarge>(); }
    // Path() comes without the leading slash, so it is added here. With no target the result is
    // "none", which makes a comparison fail with a readable message instead of dereferencing null.
    std::string TargetPath() {
        const engine::Node* target = Tutorial().Target();
        return target ? "/" + target->Path() : std::string("none");
    }
    game::ConstructItem& FirstItem() {
        return *Node("/LevelLoader/LevelDog/BuildingLevel/Yard/DogHouse")
                    .GetComponent<game::ConstructionManager>()
                    ->RootItem();
    }
    void Broadcast(const engine::EventKey<>& key) { engine::EventBus::Instance().Broadcast(key); }
    // Only announces the pick-ups, one event per part; no part leaves the pools. The planks
    // counted here are therefore separate from those Fill hands over. A count of zero or less
    // broadcasts nothing but still steps the world.
    void Carry(PartType type, int count) {
        for (int i = 0; i < count; ++i)
            engine::EventBus::Instance().Broadcast(MessagesKeys::ON_PART_COLLECTED, type);
        world.Step();
    }
    // The reverse of Carry: it lowers the count the tutorial keeps of carried parts, again through
    // events alone.
    void Drop(PartType type, int count) {
        for (int i = 0; i < count; ++i)
            engine::EventBus::Instance().Broadcast(MessagesKeys::ON_PART_OFFLOADED, type);
        world.Step();
    }
    // Fills an item with parts from the pools, as a carrier handing them over would.
    void Fill(game::ConstructItem& item) {
        // Asks for parts of the item's own type until it reports itself full, so the caller needs
        // no count. The assertion leaves only this helper when a pool gives nothing; the calling
        // test still runs on to its own checks.
        while (!item.IsFull()) {
            game::Part* part = game::PartsPoolController::Instance()->GetPoolObject(item.Type());
            ASSERT_NE(part, nullptr);
            part->GetNode().SetActive(true);
            item.AddPart(*part);
        }
        world.Step(2);
    }
    // The first item taking blocks comes up, and with it the converter's offer.
    void OpenPorch() {
        // The event carries the porch item itself, and that item becomes the arrow's target once
        // blocks have been taken. Broadcasting it spares the test from building everything that
        // comes before the porch.
        engine::EventBus::Instance().Broadcast(MessagesKeys::ON_FIRST_BLOCK_ITEM_ACTIVE,
                                               Node(kPorch).GetComponent<game::ConstructItem>());
        world.Step();
    }
    void BuyConverter() {
        // Buys directly instead of pressing the offer's button, so a test can own the converter
        // before OpenPorch has brought the offer up.
        Node(kConverter).GetComponent<game::BuyableObject>()->Buy(true);
        world.Step();
    }
};

TEST_F(TutorialLargeTest, BuildingLeadsToTheSpawnerThenTheItemAndSavesStepZero) {
    Start();  // a fresh game: the demolition comes first and the arrow waits for its end
    world.Step(3);
    EXPECT_FALSE(Tutorial().IsStarted());
    EXPECT_FALSE(Tutorial().ArrowShown());
    // The flag is set before the broadcast, so whatever handles START_TUTORIAL already finds the
    // demolition done.
    DataController::SetAdditionalMechanicCompletedOnLevel(0, true);
    Broadcast(MessagesKeys::START_TUTORIAL);
    world.Step(3);
    EXPECT_EQ(Tutorial().TutorialNumber(), TutorialLarge::kBuilding);
    EXPECT_EQ(TargetPath(), kPallet);
    const int left = FirstItem().PartsLeft();
    // With at least two planks needed, left - 1 is still a real load, and the check for being one
    // short means something.
    ASSERT_GT(left, 1);
    // If the item needed 4 planks, 3 would leave the arrow on the pallet and the fourth would move
    // it to the item.
    Carry(PartType::Plank, left - 1);
    EXPECT_EQ(TargetPath(), kPallet) << "one plank short";
    Carry(PartType::Plank, 1);
    EXPECT_EQ(TargetPath(), "/" + FirstItem().GetNode().Path());
    // Selling some on the way (before building) sends the player back to the spawner.
    Drop(PartType::Plank, 2);
    // The target follows the current count and not the highest one reached: two planks fewer than
    // needed turn the arrow back.
    EXPECT_EQ(TargetPath(), kPallet);
    Carry(PartType::Plank, 2);
    Fill(FirstItem());
    EXPECT_TRUE(DataController::IsTutorCompleted(TutorialLarge::kBuilding));
    // The number goes from building straight to the converter, because the selling step between
    // them is off in this level.
    EXPECT_EQ(Tutorial().TutorialNumber(), TutorialLarge::kConverter);
    EXPECT_FALSE(Tutorial().ArrowShown()) << "it rests until the converter is offered";
}

TEST_F(TutorialLargeTest, TheConverterStepFollowsItsFirstUseAndSavesStepTwo) {
    StartAfterDemolition({0});
    EXPECT_EQ(Tutorial().TutorialNumber(), TutorialLarge::kConverter);
    // The purchase alone wakes the resting arrow; OpenPorch has not been called yet.
    BuyConverter();
    EXPECT_TRUE(Tutorial().ArrowShown());
    EXPECT_EQ(TargetPath(), kPallet);
    Broadcast(MessagesKeys::ON_TAKE_FROM_SPAWN);
    EXPECT_EQ(TargetPath(), std::string(kConverter) + "/Converter/InputZone");
    Broadcast(MessagesKeys::ON_TAKE_FROM_CONVEER);  // not yet fed: ignored
    EXPECT_EQ(TargetPath(), std::string(kConverter) + "/Converter/InputZone");
    Broadcast(MessagesKeys::ON_GIVE_TO_CONVEER);
    EXPECT_EQ(TargetPath(), std::string(kConverter) + "/Converter/OutputZone");
    Broadcast(MessagesKeys::ON_TAKE_FROM_SPAWN);  // only the first take moves the arrow
    EXPECT_EQ(TargetPath(), std::string(kConverter) + "/Converter/OutputZone");
    Broadcast(MessagesKeys::ON_TAKE_FROM_CONVEER);
    // The last leg needs two things, blocks in hand and an open item that takes them. With only
    // the first the arrow has nowhere to point, so it hides until OpenPorch supplies the second.
    EXPECT_FALSE(Tutorial().ArrowShown()) << "blocks taken before their item opened: it rests";
    const std::string porch = kPorch;
    OpenPorch();
    ASSERT_EQ(TargetPath(), porch) << "the first item taking blocks";
    EXPECT_TRUE(Tutorial().ArrowShown());
    // Pointing at the item is not enough to save the step; that waits for a block to be handed
    // over.
    EXPECT_FALSE(DataController::IsTutorCompleted(TutorialLarge::kConverter));
    game::Part* block = game::PartsPoolController::Instance()->GetPoolObject(PartType::Block);
    ASSERT_NE(block, nullptr);
    block->GetNode().SetActive(true);
    // One block added is enough to end the step; the test does not go on to fill the item.
    Node(porch).GetComponent<game::ConstructItem>()->AddPart(*block);
    world.Step();
    EXPECT_TRUE(DataController::IsTutorCompleted(TutorialLarge::kConverter));
    EXPECT_FALSE(Tutorial().ArrowShown());
}

TEST_F(TutorialLargeTest, AConverterBoughtDuringTheBuildingStepIsGuidedOnceTheItemIsBuilt) {
    StartAfterDemolition({});
    EXPECT_EQ(TargetPath(), kPallet);
    BuyConverter();
    // An early purchase must not cut the running step short: building stays current until its item
    // is full.
    EXPECT_EQ(Tutorial().TutorialNumber(), TutorialLarge::kBuilding);
    EXPECT_NE(TargetPath(), kConverter) << "the purchase is done: never pointed at";
    Carry(PartType::Plank, FirstItem().PartsLeft());
    Fill(FirstItem());
    EXPECT_EQ(Tutorial().TutorialNumber(), TutorialLarge::kConverter);
    // Compare the first test, where the arrow rests at this point. Here the converter is already
    // owned, so the step begins at once with the trip to the pallet.
    EXPECT_TRUE(Tutorial().ArrowShown());
    EXPECT_EQ(TargetPath(), kPallet) << "on to feeding the converter already bought";
}

// Once converter 0 is offered and until it is bought, step 2 shows the way to it: planks to sell
// while the money is short, then the converter with the hand on its buy button; the purchase
// takes the hand away.
struct Purchase {
    const char* what;
    int currencyBelowCost;  // how much short of the price the player is
    // Added to the number of planks whose sale covers the missing money, so -1 is one plank too
    // few and 0 is just enough.
    int planksCarried;      // beyond what selling needs (negative: fewer)
    const char* target;
    bool hand;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's words in its
// messages; without it the struct would show up as raw bytes.
void PrintTo(const Purchase& p, std::ostream* os) {
    *os << p.what;
}

// WithParamInterface adds GetParam to the existing fixture. TestWithParam would bring in a second
// ::testing::Test base.
class ConverterPurchase : public TutorialLargeTest,
                          public ::testing::WithParamInterface<Purchase> {};

TEST_P(ConverterPurchase, LeadsToTheMoneyThenTheOffer) {
    const Purchase& c = GetParam();
    StartAfterDemolition({0});
    game::PointerCanvas& pointer = *Node("/Guidance").GetComponent<game::PointerCanvas>();
    EXPECT_FALSE(Tutorial().ArrowShown()) << "nothing to buy yet";
    OpenPorch();
    const int cost = Node(kConverter).GetComponent<game::BuyableObject>()->Cost();
    const int plank = game::PartsPoolController::Instance()->GetCostByType(PartType::Plank);
    // Guards the division below: the assertion ends the test before a zero price could be divided
    // by.
    ASSERT_GT(plank, 0);
    DataController::SetCurrency(cost - c.currencyBelowCost);
    // Rounds up to whole planks. At 30 short and 7 a plank, (30 + 6) / 7 gives 5, worth 35, while
    // 4 would bring only 28. With nothing missing it gives 0.
    const int needed = (c.currencyBelowCost + plank - 1) / plank;
    if (needed + c.planksCarried > 0) Carry(PartType::Plank, needed + c.planksCarried);
    world.Step();
    EXPECT_TRUE(Tutorial().ArrowShown());
    EXPECT_EQ(TargetPath(), c.target);
    // An assertion and not an expectation, because the pointer's target is dereferenced next when
    // a hand is due.
    ASSERT_EQ(pointer.IsPointing(), c.hand);
    if (c.hand) {
        EXPECT_EQ("/" + pointer.Target()->Path(),
                  std::string(kConverter) + "/Offer/Panel/BuyButton");
    }
    // The cases that start short have sold nothing by now, so the full price is put in before the
    // purchase.
    DataController::SetCurrency(cost);
    BuyConverter();
    EXPECT_FALSE(pointer.IsPointing()) << "bought: nothing left to press";
    EXPECT_EQ(TargetPath(), kPallet) << "on to the converter's first use";
}

// The first two rows sit on either side of having enough to sell. The last two show that once the
// price is met, planks in hand no longer matter: the arrow goes to the converter, not to the sell
// trigger.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConverterPurchase,
    ::testing::Values(Purchase{"short, too few planks", 30, -1, kPallet, false},
                      Purchase{"short, enough planks to sell", 30, 0, "/Shared/SellTrigger", false},
                      Purchase{"affordable", 0, 0, kConverter, true},
                      Purchase{"affordable, carrying planks", 0, 3, kConverter, true}));

struct Resume {
    const char* what;
    std::vector<int> saved;
    bool active;  // the tutorial object still runs
    // It is -1 while the tutorial waits between steps, as after steps 0 and 2. For an inactive
    // tutorial neither this nor the arrow is compared.
    int step;
    bool arrow;
};

void PrintTo(const Resume& r, std::ostream* os) {
    *os << r.what;
}

class Resumes : public TutorialLargeTest, public ::testing::WithParamInterface<Resume> {};

TEST_P(Resumes, RestartAtTheSavedStep) {
    StartAfterDemolition(GetParam().saved);
    EXPECT_EQ(Node(kTutorial).ActiveInHierarchy(), GetParam().active);
    // A finished tutorial has its node switched off, so its step and arrow are not looked at.
    if (!GetParam().active) return;
    EXPECT_EQ(Tutorial().TutorialNumber(), GetParam().step);
    EXPECT_EQ(Tutorial().ArrowShown(), GetParam().arrow);
}

// The row with only step 1 saved shows that building is not asked for again when its own key is
// missing: a later saved step is enough to resume at the converter.
INSTANTIATE_TEST_SUITE_P(
    Cases, Resumes,
    ::testing::Values(
        Resume{"nothing saved: building", {}, true, TutorialLarge::kBuilding, true},
        Resume{"after building: converter", {0}, true, TutorialLarge::kConverter, false},
        Resume{"after selling: converter", {1}, true, TutorialLarge::kConverter, false},
        Resume{"after the converter: waiting", {0, 2}, true, -1, false},
        Resume{"finished: nothing", {0, 2, 3}, false, 0, false}));

TEST_F(TutorialLargeTest, TheGeneratorStepPointsAtTheOfferAndEndsOnTheRefuel) {
    StartAfterDemolition({0, 2});
    BuyConverter();  // the converter the generator serves
    game::PointerCanvas& pointer = *Node("/Guidance").GetComponent<game::PointerCanvas>();
    EXPECT_FALSE(Node(std::string(kConverter) + "/Converter/Generators/Slot0").ActiveSelf())
        << "the generator offer waits for its step";
    Broadcast(MessagesKeys::START_GENERATOR_TUTORIAL);
    world.Step();
    EXPECT_TRUE(Node(std::string(kConverter) + "/Converter/Generators/Slot0").ActiveSelf());
    ASSERT_TRUE(pointer.IsPointing());
    const std::string slot = std::string(kConverter) + "/Converter/Generators/Slot0";
    EXPECT_EQ("/" + pointer.Target()->Path(), slot);
    // This step starts with the hand alone; the arrow shows up only when the generator needs
    // refuelling.
    EXPECT_FALSE(Tutorial().ArrowShown());
    // The player walks up: the offer comes up and the hand moves onto its button (the first
    // generator is free).
    Node("/Shared/Player").SetPosition(Node(slot).Position());
    // Gives the offer half a second of game time to notice the player and come up.
    world.AdvanceGame(0.5);
    ASSERT_TRUE(pointer.IsPointing());
    EXPECT_EQ("/" + pointer.Target()->Path(), slot + "/Offer/Panel/FreeButton");
    // Bought later than any press (an advertisement watched first): the step goes on all the
    // same, and once the generator has run dry the hand shows its refuel button.
    Node(slot).GetComponent<game::BuyableGenerator>()->Buy(true);
    world.Step();
    EXPECT_FALSE(pointer.IsPointing());
    // Runs past the generator's whole work time, with half a second to spare, so it has surely run
    // dry when the hand is checked.
    world.AdvanceGame(Node(slot + "/Generator").GetComponent<game::Generator>()->WorkTime() + 0.5);
    ASSERT_TRUE(pointer.IsPointing());
    EXPECT_EQ("/" + pointer.Target()->Path(), slot + "/Generator/Canvas/Refuel/Button");
    EXPECT_EQ(TargetPath(), slot + "/Generator");
    // Buying and running the generator does not finish the tutorial; only the press on the refuel
    // button below does.
    EXPECT_FALSE(DataController::IsTutorCompleted(TutorialLarge::kFinished));
    Node(slot + "/Generator/Canvas/Refuel/Button").GetComponent<engine::Button>()->Activate();
    world.Step();
    EXPECT_TRUE(DataController::IsTutorCompleted(TutorialLarge::kFinished));
    EXPECT_FALSE(Node(kTutorial).ActiveInHierarchy());
}

TEST_F(TutorialLargeTest, AGeneratorBoughtAheadEndsTheGeneratorStepAtOnce) {
    // Start is called directly because StartAfterDemolition writes tutorial steps only, and this
    // case also needs a generator saved as bought.
    Start({{"additionalMechanic_0", 1},
           {"is_tutorial_completed_0", 1},
           {"is_tutorial_completed_2", 1},
           {"generators_from_Plank_to_Block", 1}});
    world.Step(3);
    Broadcast(MessagesKeys::START_GENERATOR_TUTORIAL);
    world.Step();
    EXPECT_TRUE(DataController::IsTutorCompleted(TutorialLarge::kFinished));
    EXPECT_FALSE(Node(kTutorial).ActiveInHierarchy());
    EXPECT_FALSE(Node("/Guidance").GetComponent<game::PointerCanvas>()->IsPointing());
}

TEST_F(TutorialLargeTest, LeavingTheLevelEndsItFromAnyStep) {
    // Nothing is saved, so the tutorial is at its very first step when the level is left, and it
    // is still recorded as finished.
    StartAfterDemolition({});
    Broadcast(MessagesKeys::CLEAR_COLLECTED_PARTS);
    world.Step();
    EXPECT_FALSE(Node(kTutorial).ActiveInHierarchy());
    EXPECT_TRUE(DataController::IsTutorCompleted(TutorialLarge::kFinished));
}

// The selling step, off in the level, turned on in a copy of it.
class SellAndBuyTest : public TutorialLargeTest {
protected:
    // Edits the scene as text. If the file cannot be read the text stays empty, the anchor is not
    // found, and the assertion stops the test before its body runs.
    void SetUp() override {
        TutorialLargeTest::SetUp();
        std::ifstream in(std::string(BRICKHAUL_CONTENT_DIR) + "/scenes/" + game_tests::kLevelScene +
                         ".scene.json");
        // The extra parentheses around the first iterator keep this from being parsed as a
        // function declaration.
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::string anchor = R"("TutorialLarge": {)";
        const std::size_t at = text.find(anchor);
        ASSERT_NE(at, std::string::npos);
        // The field goes in right behind the opening brace; its trailing comma relies on another
        // field following.
        text.insert(at + anchor.size(), R"("_sellAndBuyTutorial": true, )");
        // The file keeps the scene's name, in a folder of its own.
        dir = std::filesystem::temp_directory_path() / "sell_and_buy_tutorial";
        std::filesystem::create_directories(dir);
        path = dir / (std::string(game_tests::kLevelScene) + ".scene.json");
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // BuildFirstItem loads it.
        std::ofstream(path) << text;
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    void BuildFirstItem() {
        engine::Storage::Prefs().SetInt("additionalMechanic_0", 1);
        ASSERT_EQ(world.Load(path.string()), "");
        world.Step(3);
        // Read before Fill, since a full item has no parts left to report; Drop needs the same
        // number afterwards to bring the carried count back to zero.
        const int planks = FirstItem().PartsLeft();
        Carry(PartType::Plank, planks);
        Fill(FirstItem());
        Drop(PartType::Plank, planks);
    }
    std::filesystem::path dir;
    std::filesystem::path path;
};

TEST_F(SellAndBuyTest, SellsPlanksUntilTheConverterIsAffordableThenPointsAtIt) {
    BuildFirstItem();
    ASSERT_EQ(Tutorial().TutorialNumber(), TutorialLarge::kSellAndBuy);
    DataController::SetCurrency(20);
    const int cost = Node(kConverter).GetComponent<game::BuyableObject>()->Cost();
    const int plank = game::PartsPoolController::Instance()->GetCostByType(PartType::Plank);
    ASSERT_GT(cost, 20);
    ASSERT_GT(plank, 0);
    // Rounded up as in ConverterPurchase. At a cost of 100 and 15 a plank, (80 + 14) / 15 gives 6:
    // five planks bring 75 of the missing 80, six bring 90.
    const int needed = (cost - 20 + plank - 1) / plank;
    world.Step();
    EXPECT_EQ(TargetPath(), kPallet);
    ASSERT_GT(needed, 1);
    Carry(PartType::Plank, needed - 1);
    EXPECT_EQ(TargetPath(), kPallet) << "one plank short of the price";
    Carry(PartType::Plank, 1);
    EXPECT_EQ(TargetPath(), "/Shared/SellTrigger");
    // No planks are dropped here, so the arrow must leave the sell trigger because of the money
    // alone.
    DataController::SetCurrency(cost);  // sold
    world.Step();
    EXPECT_EQ(TargetPath(), kConverter);
    game::PointerCanvas& pointer = *Node("/Guidance").GetComponent<game::PointerCanvas>();
    ASSERT_TRUE(pointer.IsPointing());
    EXPECT_EQ("/" + pointer.Target()->Path(), std::string(kConverter) + "/Offer/Panel/BuyButton");
    BuyConverter();
    EXPECT_TRUE(DataController::IsTutorCompleted(TutorialLarge::kSellAndBuy));
    EXPECT_EQ(Tutorial().TutorialNumber(), TutorialLarge::kConverter);
    EXPECT_EQ(TargetPath(), kPallet) << "on to the converter's first use";
}

}  // namespace
