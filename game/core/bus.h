#pragma once
// The one event bus every game component talks through (see messages_keys.h for what it
// carries).

#include "engine/events/event_bus.h"

namespace game {

inline engine::EventBus& Bus() {
    return engine::EventBus::Instance();
}

}  // namespace game
