// The level progress bar (a segment per building, filled by its finished items, one segment
// highlighted), the item slider, the task panel's sums and the win screen's button.

#include <gtest/gtest.h>

#include <string>

#include "engine/events/event_bus.h"
#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "game/construction/construct_item.h"
#include "game/construction/construction_manager.h"
#include "game/core/data_controller.h"
#include "game/core/messages_keys.h"
#include "game/levels/level_progrees_bar_item.h"
#include "game/levels/level_progress_bar_canvas.h"
#include "game/levels/level_progress_canvas.h"
#include "game/levels/win_canvas.h"
#include "tests/game/support/recorders.h"
#include "tests/support/test_world.h"

namespace {

using game::DataController;
using game::LevelProgreesBarItem;
using game::LevelProgressBarCanvas;
using game::MessagesKeys;

// A building with `items` construct items, under /Stage.
std::string Building(const std::string& name, int items) {
    // One loop fills both strings, so path i in the _items list points at child i. Building("B",
    // 1) lists "/Stage/B/I0" and creates the node I0; zero items give two empty lists, which is
    // still valid JSON.
    std::string list, children;
    for (int i = 0; i < items; ++i) {
        const std::string item = "I" + std::to_string(i);
        // The separator goes before each entry except the first, which leaves no trailing comma to
        // break the JSON.
        list += std::string(i ? ", " : "") + "\"/Stage/" + name + "/" + item + "\"";
        children += std::string(i ? ", " : "") + R"({"name": ")" + item +
                    R"(", "components": [{"type": "ConstructItem", "_totalPartsCount": 2}]})";
    }
    return R"({"name": ")" + name +
           R"(", "components": [{"type": "ConstructionManager", "_type": "House", "_items": [)" +
           list + "]}], \"children\": [" + children + "]}";
}

class ProgressBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before the scene loads, because the bar writes its level text while loading: level 4
        // must show as "5".
        DataController::SetLevel(4);
        // The stage configs cover three cases: stage 0 has three buildings with 4, 1 and 1 items,
        // stage 1 has building C alone, and stage 2 has icons but no buildings. The borders lie
        // 600 apart, at -300 and 300.
        world.LoadText(R"({"name": "t", "nodes": [
            {"name": "Stage", "children": [)" +
                       Building("A", 4) + "," + Building("B", 1) + "," + Building("C", 1) + R"(]},
            {"name": "Bar", "components": [
                {"type": "Canvas", "_referenceResolution": [1080, 1920]},
                {"type": "LevelProgressBarCanvas", "_levelsConfigs": [
                    {"_managers": ["/Stage/A", "/Stage/B", "/Stage/C"], "_itemsConfig": [
                        {"_iconActive": "a+", "_iconUnactive": "a-"},
                        {"_iconActive": "b+", "_iconUnactive": "b-"},
                        {"_iconActive": "c+", "_iconUnactive": "c-"}]},
                    {"_managers": ["/Stage/C"], "_itemsConfig": [
                        {"_iconActive": "c+", "_iconUnactive": "c-"}]},
                    {"_managers": [], "_itemsConfig": [{"_iconActive": "x", "_iconUnactive": "y"}]}],
                 "_barItemTemplate": "prefabs/levels/progress_bar_segment.prefab.json",
                 "_levelText": "/Bar/Number", "_slidersParent": "/Bar/Segments",
                 "_leftBorder": "/Bar/Left", "_rightBorder": "/Bar/Right"}],
             "children": [
                {"name": "Number", "components": [{"type": "UiRect"}, {"type": "Text"}]},
                {"name": "Segments", "components": [{"type": "UiRect"}]},
                {"name": "Left", "components": [{"type": "UiRect", "_anchoredPosition": [-300, 40]}]},
                {"name": "Right", "components": [{"type": "UiRect", "_anchoredPosition": [300, 40]}]}]}]})");
        bar = world.Scene().Find("Bar")->GetComponent<LevelProgressBarCanvas>();
    }
    game::ConstructItem& Item(const std::string& building, int i) {
        return *world.Scene()
                    .Find("Stage/" + building + "/I" + std::to_string(i))
                    ->GetComponent<game::ConstructItem>();
    }
    // Uses at(), so a missing segment throws instead of reading past the end. Don't keep the
    // reference across a stage change, which replaces the segments.
    LevelProgreesBarItem& Segment(int i) { return *bar->CurrentBars().at(std::size_t(i)); }
    engine::Image& Back(int i) {
        return *Segment(i).GetNode().Find("Back")->GetComponent<engine::Image>();
    }
    float Fill(int i) {
        return Segment(i).GetNode().Find("Slider")->GetComponent<engine::Slider>()->Value();
    }
    std::string LevelText() {
        return world.Scene().Find("Bar/Number")->GetComponent<engine::Text>()->GetText();
    }

    testing_support::TestWorld world;
    LevelProgressBarCanvas* bar = nullptr;
};

TEST_F(ProgressBarTest, ThreeBuildingsGiveThreeSegmentsLeftToRightWithTheLeftmostHighlighted) {
    ASSERT_EQ(bar->CurrentBars().size(), 3u);
    EXPECT_EQ(LevelText(), "5") << "Level + 1, no prefix";
    // Each of the three segments takes 600 / 3 = 200 units and the last one sits on the right
    // border, which gives -100, 100 and 300.
    const float xs[] = {300 - 2 * 600.0f / 3, 300 - 600.0f / 3, 300};
    for (int i = 0; i < 3; ++i) {
        auto* rect = Segment(i).GetNode().GetComponent<engine::UiRect>();
        EXPECT_FLOAT_EQ(rect->AnchoredPosition().x, xs[i]) << i;
        EXPECT_FLOAT_EQ(rect->AnchoredPosition().y, 40) << i;
        // A slider is its segment's share less 50, here 200 - 50 = 150.
        EXPECT_FLOAT_EQ(
            Segment(i).GetNode().Find("Slider")->GetComponent<engine::UiRect>()->Size().x,
            600.0f / 3 - 50)
            << i;
        // Counts the building's items and not their parts: A has four items of two parts each, and
        // its maximum is 4, not 8.
        EXPECT_EQ(Segment(i).MaxParts(), i == 0 ? 4 : 1);
    }
    EXPECT_EQ(Segment(1).GetNode().Find("Back/Icon")->GetComponent<engine::Image>()->Sprite(),
              "b-");
    world.AdvanceGame(0.3);
    EXPECT_EQ(Back(0).Sprite(), "soft_circle") << "the current look";
    EXPECT_NEAR(Back(0).GetNode().LocalScale().x, LevelProgreesBarItem::kCurrentScale, 1e-4);
    EXPECT_EQ(Back(1).Sprite(), "") << "the waiting look, a plain disc";
}

TEST_F(ProgressBarTest, FillingFollowsItemsAndTheHighlightFollowsTheCountOfFullSegments) {
    Item("A", 0).OnComplete.Invoke();
    // Leaves a short gap and not a full wait, so the second step can arrive while the first fill
    // is still moving. Two of four items must still end at 0.5.
    world.AdvanceGame(0.1);
    Item("A", 1).OnActivate.Invoke();  // a new step starts from where the last one stands
    world.AdvanceGame(0.3);
    EXPECT_FLOAT_EQ(Fill(0), 0.5f);
    EXPECT_EQ(bar->CurrentBar(), 0);

    // One full segment moves the highlight to index 1, whichever segment it was. Here that is B
    // itself, already full, while A is still at half.
    Item("B", 0).OnComplete.Invoke();
    world.AdvanceGame(0.3);
    EXPECT_FLOAT_EQ(Fill(1), 1.0f);
    EXPECT_EQ(bar->CurrentBar(), 1) << "the second segment filled first";
    EXPECT_EQ(Segment(1).GetNode().Find("Back/Icon")->GetComponent<engine::Image>()->Sprite(),
              "b+");

    // Items 0 and 1 were already counted through other events, yet the fill ends at exactly 1.
    // With A and B full, the count of two puts the highlight on index 2.
    for (int i = 0; i < 4; ++i) Item("A", i).OnFullActivation.Invoke();
    world.AdvanceGame(0.3);
    EXPECT_FLOAT_EQ(Fill(0), 1.0f);
    EXPECT_EQ(Back(0).Sprite(), "") << "the unlocked look";
    EXPECT_EQ(bar->CurrentBar(), 2);
    // Three full segments would point at index 3, which does not exist, so the highlight stays on
    // the last one.
    Item("C", 0).OnComplete.Invoke();
    world.AdvanceGame(0.3);
    EXPECT_EQ(bar->CurrentBar(), 2) << "nothing after the last segment";
}

TEST_F(ProgressBarTest, LeavingAStageBuildsTheNextStagesBarAndRefreshesTheLevel) {
    // The new level has to be stored before the broadcast, since the bar reads it while handling
    // the event.
    DataController::SetLevel(5);
    // The argument is the stage being left, so 0 builds the bar for stage 1: building C with its
    // one item.
    engine::EventBus::Instance().Broadcast(MessagesKeys::CLOSE_CURRENT_LEVEL, 0);
    ASSERT_EQ(bar->CurrentBars().size(), 1u);
    EXPECT_EQ(Segment(0).MaxParts(), 1);
    EXPECT_EQ(LevelText(), "6");
    // Destroyed segments leave the hierarchy with the next step, so the children are counted after
    // it.
    world.Step();
    EXPECT_EQ(world.Scene().Find("Bar/Segments")->Children().size(), 1u) << "old ones destroyed";
    // The old segments no longer count the old buildings' items.
    Item("A", 0).OnComplete.Invoke();
    // Gives a fill the time to show if the new bar were still listening to building A.
    world.AdvanceGame(0.3);
    EXPECT_FLOAT_EQ(Fill(0), 0.0f);
}

TEST_F(ProgressBarTest, AStageWithoutAValidConfigGetsNoBarAndAnError) {
    world.ExpectErrors();
    // Stage 2 has a config without buildings, and stage 7 lies beyond the three configs.
    for (int stage : {2, 7}) {
        // Cleared on each pass, so that exactly one error has to come from the stage at hand.
        world.ClearErrors();
        // NextLevel takes the stage that was left and builds the one after it, hence the minus
        // one.
        bar->NextLevel(stage - 1);
        EXPECT_TRUE(bar->CurrentBars().empty()) << stage;
        ASSERT_EQ(world.Errors().size(), 1u) << stage;
        EXPECT_NE(world.Errors()[0].find("stage " + std::to_string(stage)), std::string::npos);
    }
}

TEST(LevelProgressCanvas, CountsBuiltItemsAgainstTheLastAnnouncedCount) {
    testing_support::TestWorld world;
    world.LoadText(R"({"name": "t", "nodes": [{"name": "P", "components": [
        {"type": "Slider", "_maxValue": 100}, {"type": "LevelProgressCanvas", "_slider": "/P"}]}]})");
    auto& bus = engine::EventBus::Instance();
    // The second count replaces the first instead of adding to it: the maximum ends at 3, not 5 or
    // 8, and the fourth built item can't push the value beyond it.
    bus.Broadcast(MessagesKeys::ON_LEVEL_ITEMS_COUNT_SET, 5);
    bus.Broadcast(MessagesKeys::ON_LEVEL_ITEMS_COUNT_SET, 3);
    for (int i = 0; i < 4; ++i) bus.Broadcast(MessagesKeys::ON_ITEM_BUILT);
    const auto* slider = world.Scene().Find("P")->GetComponent<engine::Slider>();
    EXPECT_FLOAT_EQ(slider->MaxValue(), 3);
    EXPECT_FLOAT_EQ(slider->Value(), 3) << "held at its maximum";
}

TEST(WinCanvas, ShowsOnTheRequiredNodesAndItsButtonRunsTheStepBeforeOpeningTheMap) {
    testing_support::TestWorld world;
    game_tests::EventRecorder events;
    // The same number must come back as the argument of OPEN_GLOBAL_MAP at the end.
    DataController::SetLevel(2);
    world.LoadText(
        R"({"name": "t", "nodes": [{"name": "Win", "prefab": "prefabs/levels/win_canvas.prefab.json"}]})");
    auto* win = world.Scene().Find("Win")->GetComponent<game::WinCanvas>();
    EXPECT_FALSE(win->IsShown());
    engine::EventBus::Instance().Broadcast(MessagesKeys::ON_REQUIRED_NODES_COMPLETED);
    EXPECT_TRUE(win->IsShown());
    world.AdvanceGame(0.3);
    EXPECT_GT(win->NextLevelButton()->GetNode().LocalScale().x, 1.0f) << "the button pulses";

    // Starts as true, so on its own it would pass even if the listener did not run; the order
    // check below makes sure that the event was sent.
    bool hiddenFirst = true;
    engine::EventBus::Instance().AddListener(
        MessagesKeys::NEXT_LEVEL_CLICKED,
        std::function<void()>([&] { hiddenFirst = !win->IsShown(); }));
    events.Clear();
    win->NextLevelButton()->OnClick().Invoke();
    EXPECT_TRUE(hiddenFirst);
    std::vector<std::string> order;
    // Keeps just the two events whose order matters, so others sent by the same click don't affect
    // the comparison.
    for (const auto& e : events.Events())
        if (e.name == "next_level_clicked" || e.name == "OPEN_GLOBAL_MAP") order.push_back(e.name);
    EXPECT_EQ(order, (std::vector<std::string>{"next_level_clicked", "OPEN_GLOBAL_MAP"}));
    EXPECT_EQ(events.LastArgs(MessagesKeys::OPEN_GLOBAL_MAP), (engine::Value::Array{2}));
}

}  // namespace
