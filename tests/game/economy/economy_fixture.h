#pragma once
// The money paths of a level scene, cut down: part pools, the money prefab (bundle pool,
// launcher, label pool), the currency HUD with its coins, a main camera, the sell point and the
// player prefab (a kinematic body, put where it should walk).

#include <string>

#include "engine/events/event_bus.h"
#include "engine/scene/node.h"
#include "game/core/messages_keys.h"
#include "game/economy/dollars_bundle.h"
#include "game/economy/dollars_pool_controller.h"
#include "game/economy/flying_currency_controller.h"
#include "game/economy/sell_trigger.h"
#include "game/economy/wallet.h"
#include "game/player/parts_pool_controller.h"
#include "game/player/player_collection_controller.h"
#include "tests/support/test_world.h"

namespace economy_test {

struct EconomySetup {
    int bundles = 40;  // made by the pool at start
    int coins = 10;    // coin images on the HUD
};

std::string EconomyScene(const EconomySetup& setup);

class EconomyWorld {
public:
    explicit EconomyWorld(const EconomySetup& setup = {}) {
        world.LoadText(EconomyScene(setup));
        world.Step();
    }

    engine::Node* Node(const std::string& path) { return world.Scene().Find(path); }
    game::DollarsPoolController& Bundles() { return *game::DollarsPoolController::Instance(); }
    game::FlyingCurrencyController& Coins() { return *game::FlyingCurrencyController::Instance(); }
    game::SellTrigger& Sell() { return *Node("SellPoint")->GetComponent<game::SellTrigger>(); }
    game::PlayerCollectionController& Player() {
        return *Node("Player")->GetComponent<game::PlayerCollectionController>();
    }
    std::string CounterText();

    void Launch(engine::Node* parent, engine::Vec3 from, int count, int value) {
        engine::EventBus::Instance().Broadcast(game::MessagesKeys::LAUNCH_DOLLARS, parent, from,
                                               count, value);
    }
    // Bundles thrown and not yet collected, anywhere in the scene.
    std::vector<game::DollarsBundle*> Launched();
    // Parts straight from the pool onto the player's stack.
    void Give(game::PartType type, int count);
    // Puts the player at a place (its feet), or back out of everybody's way.
    void PutPlayer(engine::Vec3 at);
    void PlayerAway() { PutPlayer({0, 0, -40}); }

    testing_support::TestWorld world;
};

}  // namespace economy_test
