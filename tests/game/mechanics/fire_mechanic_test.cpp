// The fire mechanic: where flames appear, when fires break out, how the hose puts one out and
// pays for it, what becomes of a fire when the level is cleared or its conveyor hidden, and
// conveyors of earlier stages that burn only once fires have broken out.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/events/event_bus.h"
#include "engine/render/mesh.h"
#include "engine/ui/canvas.h"
#include "game/core/data_controller.h"
#include "game/core/messages_keys.h"
#include "game/mechanics/fire_mechanic_activator.h"
#include "game/mechanics/fire_mechanic_canvas.h"
#include "game/mechanics/fire_mechanic_controller.h"
#include "game/mechanics/fire_mechanics_manager.h"
#include "game/production/conveer.h"
#include "tests/game/mechanics/bridge_fixture.h"
#include "tests/game/production/converter_fixture.h"

namespace game_tests {
namespace {

TEST(FirePlacementTest, FlamesSplitTheTopFaceAlongTheLongerSide) {
    struct Case {
        const char* what;
        engine::Bounds bounds;
        bool left;
        float minX, maxX, minZ, maxZ;
    };
    const Case cases[] = {
        {"wide, left half", {{0, 0, 0}, {4, 1, 2}}, true, 0, 2, 0, 2},
        {"wide, right half", {{0, 0, 0}, {4, 1, 2}}, false, 2, 4, 0, 2},
        {"deep, near half", {{0, 0, 0}, {1, 2, 6}}, true, 0, 1, 0, 3},
        {"deep, far half", {{0, 0, 0}, {1, 2, 6}}, false, 0, 1, 3, 6},
        {"square splits along z", {{-1, 0, -1}, {1, 3, 1}}, true, -1, 1, -1, 0},
        {"square, other half", {{-1, 0, -1}, {1, 3, 1}}, false, -1, 1, 0, 1},
    };
    for (const Case& c : cases)
        for (int draw = 0; draw < 50; ++draw) {
            const engine::Vec3 p =
                game::FireMechanicActivator::RandomPointInBounds(c.bounds, c.left);
            EXPECT_FLOAT_EQ(p.y, c.bounds.max.y) << c.what;
            EXPECT_TRUE(p.x >= c.minX && p.x <= c.maxX) << c.what << " x " << p.x;
            EXPECT_TRUE(p.z >= c.minZ && p.z <= c.maxZ) << c.what << " z " << p.z;
        }
}

class FireTest : public BridgeTest {
protected:
    game::FireMechanicsManager& Manager() { return In<game::FireMechanicsManager>("FireStation"); }
    game::FireMechanicActivator& Activator() {
        return In<game::FireMechanicActivator>("FireStation/Burn");
    }
    game::FireMechanicController& Controller() {
        return In<game::FireMechanicController>("FireStation/Controller");
    }
    game::Conveer& Conveyor() { return *Activator().TargetConveer(); }
    bool ButtonShown() { return Yard("FireStation/PutOutCanvas").ActiveInHierarchy(); }
    bool OverlayShown() {
        return Yard("FireStation/HoseCanvas").GetComponent<engine::Canvas>()->IsActiveAndEnabled();
    }
    // Game time runs ten times faster, so that minutes of waiting take few frames.
    void Wait(double gameSeconds) {
        engine::Time::SetTimeScale(10.0f);
        world.AdvanceGame(gameSeconds);
        engine::Time::SetTimeScale(1.0f);
    }
    void WaitForFire() {
        for (int i = 0; i < 130 && !Conveyor().IsOnFire(); ++i) Wait(1.0);
        ASSERT_TRUE(Conveyor().IsOnFire());
    }
    // Presses the put-out button and waits for the close-up.
    void StartHosing() {
        ASSERT_TRUE(Press(std::string(kYardPath) + "/FireStation/PutOutCanvas/Button"));
        world.AdvanceReal(1.5);
        ASSERT_TRUE(Controller().IsStarted());
    }
    // A horizontal stick value at which the jet meets the fire, found as a player finds it:
    // sweeping the stick and watching the fire shrink.
    std::optional<float> Aim() {
        for (float h = -1.0f; h <= 1.0f; h += 0.1f) {
            const float before = Controller().ElapsedTime();
            Stick({h, 0});
            world.Step(2);
            if (Controller().ElapsedTime() > before) return h;
        }
        return std::nullopt;
    }
};

TEST_F(FireTest, AFireBreaksOutOnTheConveyorBetweenNinetyAndOneHundredTwentySeconds) {
    EXPECT_TRUE(Manager().IsActive());
    Wait(89.0);
    EXPECT_FALSE(Conveyor().IsOnFire());
    EXPECT_FALSE(ButtonShown());
    Wait(31.5);
    EXPECT_TRUE(Conveyor().IsOnFire());
    EXPECT_TRUE(ButtonShown());
    EXPECT_FALSE(Manager().IsActive()) << "no new wait while a fire burns";
}

TEST_F(FireTest, TheHosePutsTheFireOutAfterFiveSecondsOnTargetAndPaysFiveHundredOnce) {
    WaitForFire();
    StartHosing();
    EXPECT_TRUE(OverlayShown());
    EXPECT_TRUE(Yard("FireStation/Controller/Hose").ActiveInHierarchy());
    EXPECT_EQ(events.Count("HIDE_BOOSTERS"), 1);

    // Centred: no water, no progress, the hose posed at (-10, 0, 0).
    Stick({0, 0});
    world.Step(30);
    EXPECT_EQ(Controller().ElapsedTime(), 0.0f);
    const engine::Vec3 pose = Controller().RotatingHose()->LocalEulerAngles();
    EXPECT_NEAR(std::remainder(pose.x, 360.0f), -10.0f, 0.01f);
    EXPECT_NEAR(std::remainder(pose.z, 360.0f), 0.0f, 0.01f);

    // Full deflection away from the fire counts nothing and loses nothing (the jet of the first
    // frame still leaves the hose as it was aimed before).
    Stick({1, 0});
    world.Step();
    const float first = Controller().ElapsedTime();
    world.Step(30);
    EXPECT_EQ(Controller().ElapsedTime(), first);

    const std::optional<float> h = Aim();
    ASSERT_TRUE(h) << "some aim reaches the fire";
    world.AdvanceReal(2.0);
    const float part = Controller().ElapsedTime();
    EXPECT_GT(part, 1.5f);
    Stick({1, 0});
    world.Step();
    const float kept = Controller().ElapsedTime();
    EXPECT_GE(kept, part);
    world.Step(20);
    EXPECT_EQ(Controller().ElapsedTime(), kept) << "progress stays while the jet is off target";
    Stick({*h, 0});
    world.AdvanceReal(4.0);

    EXPECT_FALSE(Controller().IsStarted());
    EXPECT_FALSE(Conveyor().IsOnFire());
    EXPECT_FALSE(OverlayShown());
    EXPECT_EQ(events.Count("UNHIDE_BOOSTERS"), 1);
    ASSERT_EQ(events.Count("LAUNCH_DOLLARS"), 1);
    const engine::Value::Array paid = events.LastArgs("LAUNCH_DOLLARS");
    EXPECT_EQ(paid.at(2).AsNumber(), 10);
    EXPECT_EQ(paid.at(3).AsNumber(), 50);
    EXPECT_TRUE(Manager().IsActive()) << "the next fire is scheduled";
}

TEST_F(FireTest, ClearingTheLevelCallsOffAFireWaitingForItsButton) {
    WaitForFire();
    engine::EventBus::Instance().Broadcast(game::MessagesKeys::CLEAR_COLLECTED_PARTS);
    world.Step();
    EXPECT_FALSE(ButtonShown());
    EXPECT_FALSE(Conveyor().IsOnFire()) << "no conveyor is left stopped without a fire to fight";
    EXPECT_TRUE(Manager().IsActive()) << "the manager waits again";
    EXPECT_EQ(events.Count("LAUNCH_DOLLARS"), 0);
}

TEST_F(FireTest, ClearingTheLevelDuringTheHosingPutsTheHoseAwayUnpaid) {
    WaitForFire();
    StartHosing();
    engine::EventBus::Instance().Broadcast(game::MessagesKeys::CLEAR_COLLECTED_PARTS);
    world.Step();
    EXPECT_FALSE(Controller().IsStarted());
    EXPECT_FALSE(OverlayShown());
    EXPECT_FALSE(Yard("FireStation/Controller/Hose").ActiveInHierarchy());
    EXPECT_FALSE(Conveyor().IsOnFire());
    EXPECT_TRUE(Manager().IsActive());
    EXPECT_EQ(events.Count("LAUNCH_DOLLARS"), 0);
}

TEST_F(FireTest, AHiddenConveyorNeverBurnsAndTheManagerKeepsWaiting) {
    Yard("FireStation/Burn").SetActive(false);
    Wait(250.0);
    EXPECT_FALSE(Conveyor().IsOnFire());
    EXPECT_FALSE(ButtonShown());
    EXPECT_TRUE(Manager().IsActive());
}

// A station by a converter of an earlier stage, set to burn from level 2 on.
TEST(FireFromLevel, AnEarlierStagesConveyorBurnsOnlyFromTheFirstFiresLevelOn) {
    struct Case {
        int level;
        bool listed;
    };
    for (const Case c : {Case{0, false}, Case{1, false}, Case{2, true}, Case{5, true}}) {
        SCOPED_TRACE(c.level);
        converter_test::ConverterWorld w;
        game::DataController::SetLevel(c.level);
        w.world.LoadText(R"({"name": "t", "nodes": [{"name": "FireStation",
            "prefab": "prefabs/mechanics/fire_station.prefab.json", "overrides": {"Burn": {
            "FireMechanicActivator": {"_targetConveer": "/Converter", "_fromLevel": 2}}}}]})");
        w.world.Step();
        const auto* activator =
            w.Node("FireStation/Burn")->GetComponent<game::FireMechanicActivator>();
        const auto& burning = game::FireMechanicsManager::ActiveFireMechanics();
        EXPECT_EQ(std::find(burning.begin(), burning.end(), activator) != burning.end(), c.listed);
    }
}

}  // namespace
}  // namespace game_tests
