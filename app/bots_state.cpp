#include "app/bots_state.h"

#include <string>

#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "game/bots/bot_collection_controller.h"
#include "game/bots/bot_controller.h"
#include "game/bots/bot_energy_controller.h"
#include "game/bots/bot_movement_controller.h"
#include "game/bots/bot_offload_controller.h"

namespace app {

engine::Value DescribeBots(const engine::Scene& scene) {
    using engine::Value;
    Value bots = Value::MakeArray();
    for (const game::BotController* bot : scene.FindObjectsOfType<game::BotController>(true)) {
        const engine::Node& node = bot->GetNode();
        Value entry = Value::MakeObject();
        entry.Set("path", node.Path());
        entry.Set("id", bot->Id());
        entry.Set("kind", std::string(bot->KindName()));
        // -1 tells a bot without an energy controller apart from one whose energy has run down to
        // 0.
        entry.Set("energy", bot->Energy() ? bot->Energy()->Energy() : -1);
        entry.Set("working", bot->Movement() && bot->Movement()->IsActive());
        const auto* stack = node.GetComponent<game::BotCollectionController>();
        entry.Set("carried", stack ? static_cast<int>(stack->AllParts().size()) : 0);
        const auto* offloader = node.GetComponent<game::BotOffloadController>();
        entry.Set("delivered", offloader ? offloader->Delivered() : 0);
        bots.Push(std::move(entry));
    }
    return bots;
}

}  // namespace app
