#pragma once
// Buyable spots of a level scene on a chosen level: both converter spots from the content
// prefab (0: planks to blocks for 150, 1: blocks to bricks for 300), a plain buyable bench
// (index 2, 100), the cart spot (80) and the player prefab.

#include <functional>
#include <string>

#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "game/economy/buyable_cart.h"
#include "game/economy/buyable_converter.h"
#include "game/economy/buyable_generator.h"
#include "game/economy/buyable_object.h"
#include "game/economy/buyable_world_canvas.h"
#include "game/player/player_collection_controller.h"
#include "game/production/converting_conveer.h"
#include "tests/support/test_world.h"

namespace economy_test {

std::string BuyablesScene();
// One converter spot, for loading again after it is gone (a restart).
std::string ConverterSpotNode(int id);

class BuyablesWorld {
public:
    // The level (and whatever `saved` stores) is in the progress store before the scene loads,
    // as a restart would find it.
    explicit BuyablesWorld(int level = 0, const std::function<void()>& saved = {});

    engine::Node* Node(const std::string& path) { return world.Scene().Find(path); }
    game::BuyableConverter& Spot(int id) {
        return *Node(SpotName(id))->GetComponent<game::BuyableConverter>();
    }
    game::ConvertingConveer& Converter(int id) {
        return *Node(SpotName(id) + "/Converter")->GetComponent<game::ConvertingConveer>();
    }
    game::BuyableGenerator& Slot(int id, int slot) {
        return *Node(SpotName(id) + "/Converter/Generators/Slot" + std::to_string(slot))
                    ->GetComponent<game::BuyableGenerator>();
    }
    game::BuyableObject& Bench() { return *Node("Bench")->GetComponent<game::BuyableObject>(); }
    game::BuyableCart& Cart() { return *Node("Cart")->GetComponent<game::BuyableCart>(); }
    game::PlayerCollectionController& Player() {
        return *Node("Player")->GetComponent<game::PlayerCollectionController>();
    }
    engine::Button& Button(const std::string& spot, const std::string& name) {
        return *Node(spot + "/" + name)->GetComponent<engine::Button>();
    }
    engine::Button& BuyButton(int id) { return Button(SpotName(id), "Offer/Panel/BuyButton"); }
    engine::Button& AdButton(int id) { return Button(SpotName(id), "Offer/Panel/AdButton"); }
    // A tap on the button, as the UI delivers it.
    static void Tap(engine::Button& button) { button.Activate(); }
    void PutPlayer(engine::Vec3 at) { Node("Player")->SetPosition(at); }
    // Destroys the spot and loads it again.
    void RestartSpot(int id);

    static std::string SpotName(int id) { return id == 0 ? "BlocksConverter" : "BricksConverter"; }

    testing_support::TestWorld world;
};

}  // namespace economy_test
