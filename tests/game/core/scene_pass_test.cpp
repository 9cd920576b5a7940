// The end of a pass through the level scene, played on the real scene: the last stage's last
// building finished (the chosen variant), its auction taken through the cards, the win screen's
// button, and the scene loaded again on stage 0 with the level count going on. A restart at either
// side of the reload brings back nothing that was emptied and pays nothing twice.

#include <string>

#include "engine/scene/node.h"
#include "engine/storage/storage.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_system.h"
#include "game/channel/desktop/desktop_ad_panels.h"
#include "game/construction/construct_item.h"
#include "game/construction/house_feedback_controller.h"
#include "game/core/messages_keys.h"
#include "game/economy/auction_controller.h"
#include "game/economy/auction_offer_popup.h"
#include "game/economy/auction_ui.h"
#include "game/levels/win_canvas.h"
#include "game/player/part.h"
#include "game/player/parts_pool_controller.h"
#include "tests/game/core/level_scene_fixture.h"

namespace {

using engine::Storage;
using game::DataController;
using game::MessagesKeys;

constexpr const char* kYard = "/LevelLoader/LevelCafe/BuildingLevel/Yard";

class ScenePassTest : public game_tests::LevelSceneTest {
protected:
    // Stage 3 with its cafe painted and finished, the terrace's floor chosen and finished, and
    // the chosen fountain one part short of its finial.
    void StartOnTheLastPart() {
        Storage::Saves().Save("BUILT_ITEMSLevelCafe", std::vector<int>{0, 1});
        Storage::Saves().Save("SAVE_COLORS1", engine::Color{0.9f, 0.85f, 0.7f, 1});
        Storage::Prefs().SetInt("SAVE_TEXTURES1", 2);
        Storage::Saves().Save(
            "CONSTRUCTION_Fontain",
            engine::IntMap{{0, 6}, {1, 6}, {2, 4}, {3, 3}, {4, 4}, {5, 2}, {6, 3}, {7, 1}});
        Start({{"level", 3},
               {"stage", 3},
               {"additionalMechanic_3", 1},
               {"firstLevelMap", 1},
               {"currency", 1000}});
        world.Step(2);  // the yard restores what was saved, and the shown nodes start
        ASSERT_TRUE(Shown(std::string(kYard) + "/Fontain/Finial"));
        EXPECT_FALSE(Shown(std::string(kYard) + "/Fountain2/Square")) << "the other variant";
    }
    void DeliverTheLastPart() {
        auto* item =
            Node(std::string(kYard) + "/Fontain/Finial").GetComponent<game::ConstructItem>();
        ASSERT_EQ(item->PartsLeft(), 1);
        game::Part* part = game::PartsPoolController::Instance()->GetPoolObject(item->Type());
        part->GetNode().SetActive(true);
        item->AddPart(*part);
    }
    game::AuctionUI& Auction() {
        return *Node(std::string(kYard) + "/Auction").GetComponent<game::AuctionUI>();
    }
    bool Press(const std::string& path) { return engine::UiSystem::Current().PressButton(path); }
    // Finishes the stage and takes the auction's first offer; returns the offer.
    int FinishAndTakeTheOffer() {
        DeliverTheLastPart();
        EXPECT_EQ(DataController::Level(), 4) << "the fountain's finish ends level 3";
        EXPECT_EQ(DataController::Stage(), 4);
        // The fountain's show (its people with the default punch, the ribbon, the pause), a
        // look at it, and the first card sliding up.
        EXPECT_EQ(events.Count(MessagesKeys::START_AUCTION), 0) << "the show comes first";
        world.AdvanceGame(1.0 + game::HouseFeedbackController::kRibbonPause +
                          game::HouseFeedbackController::kCompletePause + 1.5 +
                          game::AuctionOfferPopup::kShowSeconds + 0.2);
        EXPECT_EQ(events.Count(MessagesKeys::START_AUCTION), 1);
        EXPECT_TRUE(Auction().IsShown());
        const int offer = Node(std::string(kYard) + "/Auction")
                              .GetComponent<game::AuctionController>()
                              ->CurrentOffer();
        EXPECT_TRUE(Press(Auction().ShownCard()->TakeButton()->GetNode().Path()));
        world.AdvanceGame(game::AuctionOfferPopup::kLeaveSeconds + 0.2);
        EXPECT_TRUE(Node("/WinScreen").GetComponent<game::WinCanvas>()->IsShown());
        return offer;
    }
    void ExpectTheNextPass(int currency) {
        EXPECT_EQ(DataController::Level(), 4);
        EXPECT_EQ(DataController::Stage(), 0);
        EXPECT_EQ(ShownStage(), 0);
        EXPECT_TRUE(Shown(StagePath(0, "DestroyingLevel"))) << "level 4 starts with its demolition";
        EXPECT_EQ(DataController::Currency(), currency);
        for (const char* id : {"BUILT_ITEMSLevelCafe", "CONSTRUCTION_Fontain", "CONSTRUCTION_Cafe"})
            EXPECT_FALSE(Storage::Saves().Exists(id)) << id;
        EXPECT_FALSE(Auction().IsShown());
    }
};

TEST_F(ScenePassTest, TheAuctionEndsTheSceneAndTheReloadStartsLevelFourOnStageZero) {
    StartOnTheLastPart();
    const int offer = FinishAndTakeTheOffer();
    const int afterTheTake = DataController::Currency();
    EXPECT_GE(afterTheTake, 1000 + offer);

    events.Clear();
    // The channel's large card comes with the win screen; the player closes it first.
    auto* panels = world.Engine().PersistentScene().FindObjectOfType<game::DesktopAdPanels>(true);
    ASSERT_NE(panels, nullptr);
    ASSERT_TRUE(Press(panels->BigNativeCloseButton()->GetNode().Path()));
    ASSERT_TRUE(Press("/WinScreen/Panel/NextButton"));
    world.AdvanceGame(1.2);
    world.Step();
    EXPECT_EQ(events.Count("ON_LEVEL_LOADED"), 1) << "the reloaded scene has started";
    ExpectTheNextPass(afterTheTake);
    EXPECT_EQ(events.Count(MessagesKeys::START_AUCTION), 0);

    // A restart after the reload: the emptied saves stay empty, nothing is paid again.
    events.Clear();
    Start();
    ExpectTheNextPass(afterTheTake);
    EXPECT_EQ(events.Count(MessagesKeys::START_AUCTION), 0);
    EXPECT_EQ(log.Count("LogEvent====Level_start 4"), 1) << "reported once, at the reload";
}

TEST_F(ScenePassTest, ARestartOnTheWinScreenWrapsUpThePassWithTheOfferPaidOnce) {
    StartOnTheLastPart();
    FinishAndTakeTheOffer();
    const int afterTheTake = DataController::Currency();

    events.Clear();
    Start();  // the game was closed before the win screen's button
    ExpectTheNextPass(afterTheTake);
    EXPECT_EQ(events.Count(MessagesKeys::START_AUCTION), 0);
}

}  // namespace
