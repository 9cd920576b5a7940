#include "game/channel/client_event_dispatcher.h"

#include <algorithm>

#include "engine/runtime/engine.h"

namespace game {

ClientEventDispatcher& ClientEventDispatcher::Instance() {
    return engine::Engine::Current().GetService<ClientEventDispatcher>();
}

void ClientEventDispatcher::AddListener(std::string_view eventName, const engine::Object& owner,
                                        std::function<void(std::string_view)> handler) {
    listeners_.push_back({std::string(eventName), &owner, owner.LifeToken(), std::move(handler)});
}

void ClientEventDispatcher::RemoveListener(std::string_view eventName,
                                           const engine::Object& owner) {
    std::erase_if(listeners_,
                  [&](const Listener& l) { return l.owner == &owner && l.eventName == eventName; });
}

void ClientEventDispatcher::Dispatch(std::string_view eventName) {
    std::erase_if(listeners_, [](const Listener& l) { return l.life.expired(); });
    // A handler may add or remove listeners: deliver to the ones present now.
    const std::vector<Listener> snapshot = listeners_;
    for (const Listener& l : snapshot)
        if (l.eventName == eventName && !l.life.expired()) l.handler(eventName);
}

std::size_t ClientEventDispatcher::ListenerCount(std::string_view eventName) const {
    return static_cast<std::size_t>(std::count_if(
        listeners_.begin(), listeners_.end(),
        [&](const Listener& l) { return l.eventName == eventName && !l.life.expired(); }));
}

}  // namespace game
