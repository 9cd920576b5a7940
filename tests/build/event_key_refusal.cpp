// Uses of the typed event keys that must not compile. ctest builds this file once per case,
// with the case's macro defined, and expects the bus's own message; without a macro (the
// control) every use below is right and the file must compile, so a case cannot pass because
// of some unrelated error.

#include <functional>

#include "engine/events/event_bus.h"
#include "engine/scene/node.h"
#include "game/core/enums.h"
#include "game/core/messages_keys.h"

namespace {

using game::MessagesKeys;

struct Spy {
    void OnCapacity(int) {}
    void OnType(game::PartType) {}
    void OnSpeedLimits(float, float) {}
    void OnFloat(float) {}
    void OnBooster(game::BoostType, bool) {}
};

[[maybe_unused]] void Uses(engine::EventBus& bus, Spy& spy, engine::Node* node) {
    // The control: right types, and the conversions a broadcast allows.
    bus.AddListener(MessagesKeys::SET_CAPACITY, &spy, &Spy::OnCapacity);
    bus.RemoveListener(MessagesKeys::SET_CAPACITY, &spy, &Spy::OnCapacity);
    bus.AddListener(MessagesKeys::ON_PART_COLLECTED, &spy, &Spy::OnType);
    bus.AddListener(MessagesKeys::SET_SPEED_LIMITS, [](float, float) {});
    bus.AddListener(MessagesKeys::ON_BOOSTER_STATE_CHANGED, [](auto, auto) {});
    bus.Broadcast(MessagesKeys::SET_CAPACITY, 3);
    bus.Broadcast(MessagesKeys::ON_PART_COLLECTED, game::PartType::Brick);
    bus.Broadcast(MessagesKeys::SET_SPEED_LIMITS, 4.0f, 5.0f);
    bus.Broadcast(MessagesKeys::LAUNCH_DOLLARS, nullptr, engine::Vec3{}, 2, 5);
    bus.Broadcast(MessagesKeys::START_POINTING, node, false);
    bus.Broadcast(MessagesKeys::FADE_IN, [] {});
    bus.Broadcast(MessagesKeys::ON_LEVEL_LOADED);

#if defined(REFUSE_FLOAT_FOR_INT)
    bus.Broadcast(MessagesKeys::SET_CAPACITY, 2.5f);
#elif defined(REFUSE_INT_FOR_ENUM)
    bus.Broadcast(MessagesKeys::ON_PART_COLLECTED, 2);
#elif defined(REFUSE_BOOL_FOR_INT)
    bus.Broadcast(MessagesKeys::SET_CAPACITY, true);
#elif defined(REFUSE_DOUBLE_FOR_FLOAT)
    bus.Broadcast(MessagesKeys::SET_SPEED_LIMITS, 4.0, 5.0);
#elif defined(REFUSE_MISSING_ARGUMENT)
    bus.Broadcast(MessagesKeys::START_POINTING, node);
#elif defined(REFUSE_WRONG_POINTER)
    bus.Broadcast(MessagesKeys::ON_NODE_COMPLETED, node);
#elif defined(REFUSE_LISTENER_OF_OTHER_TYPE)
    bus.AddListener(MessagesKeys::SET_CAPACITY, &spy, &Spy::OnFloat);
#elif defined(REFUSE_REMOVING_LISTENER_OF_OTHER_TYPE)
    bus.RemoveListener(MessagesKeys::ON_BOOSTER_STATE_CHANGED, &spy, &Spy::OnSpeedLimits);
#elif defined(REFUSE_CLOSURE_OF_OTHER_TYPE)
    bus.AddListener(MessagesKeys::SET_CAPACITY, [](float) {});
#endif
}

}  // namespace
