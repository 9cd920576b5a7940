// The new player's eyes: in the real level it pushes the stick along the tutorial's arrow as the
// screen shows it, taps a button only once the hand has come to rest on it (standing still to
// watch), and with nothing shown leaves the player to the rest of the pilot.

#include "game/autoplay/guidance_pilot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "engine/runtime/engine.h"
#include "engine/runtime/service.h"
#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "game/guidance/pointer_canvas.h"
#include "tests/game/core/level_scene_fixture.h"

namespace {

using engine::Vec2;

class GuidancePilotTest : public game_tests::LevelSceneTest {
protected:
    // The building level of stage 0 (its map seen) with these tutorial steps done.
    void StartWith(const Prefs& steps) {
        Prefs prefs{{"additionalMechanic_0", 1}, {"firstLevelMap", 1}};
        prefs.insert(prefs.end(), steps.begin(), steps.end());
        Start(prefs);
        world.Step(3);
        auto owned = std::make_unique<Eyes>();
        eyes = owned.get();
        world.Engine().AddService(typeid(Eyes), std::move(owned));
    }
    // One frame; the eyes look after the UI, within the frame, as the pilot's do.
    std::optional<Vec2> Look() {
        world.Step();
        return eyes->stick;
    }
    const game::GuidancePilot& Pilot() const { return eyes->pilot; }

    struct Eyes final : engine::Service {
        void Update(float dt) override {
            stick = pilot.Follow(engine::Engine::Current().ActiveScene(), dt);
        }
        game::GuidancePilot pilot;
        std::optional<Vec2> stick;
    };
    Eyes* eyes = nullptr;
};

TEST_F(GuidancePilotTest, PushesTheStickAlongTheArrowAsDrawn) {
    StartWith({});
    std::optional<Vec2> stick;
    for (int i = 0; i < 10; ++i) stick = Look();
    ASSERT_TRUE(stick) << "the arrow to the planks is shown";
    const engine::Vec3 player = Node("/Shared/Player").Position();
    const engine::Vec3 pallet = Node("/Shared/PartSpawner/Pallet").Position();
    const Vec2 way{pallet.x - player.x, pallet.z - player.z};
    const float along = (stick->x * way.x + stick->y * way.y) /
                        (std::sqrt(stick->x * stick->x + stick->y * stick->y) *
                         std::sqrt(way.x * way.x + way.y * way.y));
    EXPECT_GT(along, 0.7f) << "towards the planks";
}

TEST_F(GuidancePilotTest, TapsTheButtonTheHandRestsOnAndStandsStillMeanwhile) {
    StartWith({{"is_tutorial_completed_0", 1}, {"is_tutorial_completed_2", 1}});
    engine::Button& button = *Node("/HUD/Settings/OpenButton").GetComponent<engine::Button>();
    int clicks = 0;
    button.OnClick().Add([&] { ++clicks; });
    Node("/Guidance").GetComponent<game::PointerCanvas>()->StartPoint(&button.GetNode(), true);
    for (int i = 0; i < 60 && Pilot().Taps() == 0; ++i) {
        const std::optional<Vec2> stick = Look();
        ASSERT_TRUE(stick);
        EXPECT_EQ(*stick, Vec2{}) << "watching the hand, frame " << i;
    }
    EXPECT_EQ(clicks, 0) << "not within the first bob: where it points is not known yet";
    for (int i = 0; i < 3 * 60 && Pilot().Taps() == 0; ++i) Look();
    ASSERT_EQ(Pilot().Taps(), 1);
    Look();
    Look();
    EXPECT_EQ(clicks, 1);
}

TEST_F(GuidancePilotTest, WithNothingShownLeavesThePlayerToTheRestOfThePilot) {
    StartWith({{"is_tutorial_completed_0", 1},
               {"is_tutorial_completed_2", 1},
               {"is_tutorial_completed_3", 1}});
    EXPECT_FALSE(Look());
    EXPECT_FALSE(Pilot().Leading());
}

}  // namespace
