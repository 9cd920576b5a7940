/*
 * A plain record of scene nodes, with no logic of its own. Reflect pairs each pointer with the
 * name it is known by in data, and the template parameter lets any visitor that offers Add walk
 * the same list. A new node therefore needs both a field here and an entry in Reflect.
 */
#pragma once
// The objects shared by every stage of a level scene, which each stage moves to its own spawn
// points when it is built. Level data; only the bots' offloading point may be absent.

#include <string_view>

#include "engine/scene/node.h"

namespace game {

struct SpawnConfiguration {
    static constexpr std::string_view kRecordName = "SpawnConfiguration";

    // These are raw pointers and the record has no destructor, so it does not own the nodes; a
    // copy of it points at the same ones.
    engine::Node* PlayerTransform = nullptr;
    engine::Node* PartSpawnerTransform = nullptr;
    engine::Node* SellTriggerTransform = nullptr;
    // This field and the next are registered in Reflect under the same spelling, and changing that
    // string changes the name the data has to use.
    engine::Node* BlocksConverterTranform = nullptr;
    engine::Node* BricksConverterTranform = nullptr;
    engine::Node* SellingBlocksConverterTransform = nullptr;
    engine::Node* SellingBricksConverterTransform = nullptr;
    engine::Node* BotsShopTransform = nullptr;
    engine::Node* BotsOffloadingPointTransform = nullptr;
    engine::Node* CartTransform = nullptr;
    engine::Node* UpgradeShopTransform = nullptr;
    engine::Node* BulldozerTransform = nullptr;

    template <class F>
    static void Reflect(F& f) {
        f.Add("PlayerTransform", &SpawnConfiguration::PlayerTransform);
        f.Add("PartSpawnerTransform", &SpawnConfiguration::PartSpawnerTransform);
        f.Add("SellTriggerTransform", &SpawnConfiguration::SellTriggerTransform);
        f.Add("BlocksConverterTranform", &SpawnConfiguration::BlocksConverterTranform);
        f.Add("BricksConverterTranform", &SpawnConfiguration::BricksConverterTranform);
        f.Add("SellingBlocksConverterTransform",
              &SpawnConfiguration::SellingBlocksConverterTransform);
        f.Add("SellingBricksConverterTransform",
              &SpawnConfiguration::SellingBricksConverterTransform);
        f.Add("BotsShopTransform", &SpawnConfiguration::BotsShopTransform);
        // Code that moves this node has to test the pointer for null first.
        f.Add("BotsOffloadingPointTransform", &SpawnConfiguration::BotsOffloadingPointTransform)
            .Optional();
        f.Add("CartTransform", &SpawnConfiguration::CartTransform);
        f.Add("UpgradeShopTransform", &SpawnConfiguration::UpgradeShopTransform);
        f.Add("BulldozerTransform", &SpawnConfiguration::BulldozerTransform);
    }
};

}  // namespace game
