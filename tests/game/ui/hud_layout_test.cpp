// The HUD's corners on a phone, a landscape window and a square one: with every kind of part
// carried at once, the resource counters keep clear of the level badge and bar, the task
// panel, the balance and the corner buttons, and of each other.

#include <optional>
#include <utility>
#include <vector>

#include "engine/events/event_bus.h"
#include "engine/ui/ui_layout.h"
#include "game/core/enums.h"
#include "game/core/messages_keys.h"
#include "tests/game/ui/hud_scene.h"

namespace ui_test {
namespace {

using game::PartType;

// Lays out the HUD together with the level progress bar and the no-ads canvas, then compares
// screen rectangles for five window sizes. Broadcast pick-ups first bring up all the counters, and
// RectOf then computes each node's rectangle for a given size without a real window. Overlap
// compares strictly, so rectangles that only share an edge do not count: spans 0 to 10 and 10 to
// 20 fail the test 10 < 10.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

class HudLayoutTest : public HudTest {
protected:
    // The screen size is an argument of the placement, so one loaded scene serves every shape. A
    // node without a placement throws, which fails the test by name rather than reading an empty
    // optional.
    engine::Rect RectOf(const std::string& path, engine::Vec2 screen) {
        const std::optional<engine::UiPlacement> placed = engine::PlaceNode(Node(path), screen);
        if (!placed) throw std::runtime_error("not on a canvas: " + path);
        return placed->screen;
    }
};

TEST_F(HudLayoutTest, ResourceCountersKeepClearOfTheOtherCornersAtEveryShape) {
    LoadHud(
        "",
        R"(, {"name": "LevelProgressBar", "prefab": "prefabs/levels/level_progress_bar.prefab.json",
                  "overrides": {".": {"LevelProgressBarCanvas": {
                      "_levelsConfigs": [{"_managers": [], "_itemsConfig": []}]}}}},
               {"name": "NoAdsCanvas", "prefab": "prefabs/monetisation/no_ads_canvas.prefab.json"})");
    // Counters other than the planks' stay hidden until their first pick-up, so one of each kind
    // gives the fullest panel.
    for (PartType kind :
         {PartType::Plank, PartType::Block, PartType::Brick, PartType::Metal, PartType::Plastic})
        engine::EventBus::Instance().Broadcast(game::MessagesKeys::ON_PART_COLLECTED, kind);
    const std::vector<std::string> counters = {
        "/HUD/Screen/Resources/PlankCounter", "/HUD/Screen/Resources/BlockCounter",
        "/HUD/Screen/Resources/BrickCounter", "/HUD/Screen/Resources/MetalCounter",
        "/HUD/Screen/Resources/PlasticCounter"};
    const std::vector<std::string> others = {
        "/LevelProgressBar/Bar/Level", "/LevelProgressBar/Bar",    "/HUD/TasksPanel/Panel",
        "/HUD/Currency/Counter",       "/HUD/Settings/OpenButton", "/NoAdsCanvas/OpenButton"};
    // A counter that never appeared would let the checks below pass without testing a full panel.
    for (const std::string& counter : counters)
        ASSERT_TRUE(Node(counter).ActiveInHierarchy()) << counter << " took no place";

    for (const engine::Vec2 screen :
         {engine::Vec2{720, 1280}, {1080, 1920}, {1280, 720}, {1920, 1080}, {1000, 1000}}) {
        SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y);
        // Holds the counters already measured at this size. Each new one is compared with those
        // before it, so five counters give 0 + 1 + 2 + 3 + 4 = 10 pairs, each checked once.
        std::vector<std::pair<std::string, engine::Rect>> placed;
        for (const std::string& counter : counters) {
            const engine::Rect r = RectOf(counter, screen);
            // Touching the screen's edge is allowed; only crossing it fails.
            EXPECT_TRUE(r.min.x >= 0 && r.min.y >= 0 && r.max.x <= screen.x && r.max.y <= screen.y)
                << counter << " leaves the screen";
            for (const auto& [name, other] : placed)
                EXPECT_FALSE(Overlap(r, other)) << counter << " covers " << name;
            for (const std::string& name : others)
                EXPECT_FALSE(Overlap(r, RectOf(name, screen))) << counter << " covers " << name;
            placed.emplace_back(counter, r);
        }
    }
}

}  // namespace
}  // namespace ui_test
