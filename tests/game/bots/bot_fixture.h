#pragma once
// A small yard for bots on a navigation mesh: a floor 30 × 30 with a wall across the middle
// (x = 0, z from -4 to 4), a pile of planks "Source" at (-6, 0, 0) on the west side, the bots'
// offloading point "Drop" at (6, 0, 0) on the east side, a plank construct item "Item" at
// (6, 0, 6) that opens when shown, and bots standing at (-6, 0, -8): a porter "Porter" (Source
// → Drop) and a building bot "Builder" (planks from Source; sells at "Sell").

#include <string>

#include "engine/scene/node.h"
#include "game/bots/bot_collection_controller.h"
#include "game/bots/bot_controller.h"
#include "game/bots/bot_energy_controller.h"
#include "game/bots/bot_movement_controller.h"
#include "game/bots/bots_offloading_point_trigger.h"
#include "game/construction/construct_item.h"
#include "game/production/collect_trigger.h"
#include "tests/support/test_world.h"

namespace bots_test {

struct YardSetup {
    int sourcePlanks = 20;
    int dropCapacity = 30;
    int workTime = 120;
    bool itemShown = false;
};

class BotYard {
public:
    explicit BotYard(const YardSetup& setup = {});

    engine::Node& Node(const std::string& path);
    game::BotController& Bot(const std::string& name);
    game::BotCollectionController& Stack(const std::string& name);
    game::BotMovementController& Movement(const std::string& name);
    game::BotEnergyController& Energy(const std::string& name);
    game::CollectTrigger& Source();
    game::BotsOffloadingPointTrigger& Drop();
    game::ConstructItem& Item();
    // Puts `count` planks from the pool on the source pile.
    void AddPlanks(int count);
    // Steps until `done` holds or `seconds` of game time pass; false on time out. Every frame
    // checks the bots are outside the wall.
    template <class Done>
    bool RunUntil(Done done, double seconds) {
        const double frames = seconds / testing_support::TestWorld::kFrame;
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            world.Step();
            CheckWall();
        }
        return done();
    }
    // Planks not idle in the pool: on piles, in stacks, in the item, or flying between them.
    int PlanksInPlay() const;
    int WallCrossings() const { return wallCrossings_; }

    testing_support::TestWorld world;

private:
    void CheckWall();
    int wallCrossings_ = 0;
};

}  // namespace bots_test
