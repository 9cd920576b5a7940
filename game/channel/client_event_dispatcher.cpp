/*
 * Calls the handlers registered under an event name while letting them change the registrations or
 * dispatch again. Dispatch first drops listeners whose owner is gone, then copies the matching
 * ones onto hearers_, which nested dispatches share as a stack, and calls them from there.
 */
#include "game/channel/client_event_dispatcher.h"

#include <algorithm>

#include "engine/runtime/engine.h"

namespace game {

namespace {
constexpr std::size_t kHearersRoom = 16;
}  // namespace

ClientEventDispatcher& ClientEventDispatcher::Instance() {
    return engine::Engine::Current().GetService<ClientEventDispatcher>();
}

ClientEventDispatcher::ClientEventDispatcher() {
    hearers_.reserve(kHearersRoom);
}

void ClientEventDispatcher::AddListener(std::string_view eventName, const engine::Object& owner,
                                        std::function<void(std::string_view)> handler) {
    // Nothing looks for an earlier entry, so registering the same owner and name twice makes it
    // hear each event twice; RemoveListener erases both.
    listeners_.push_back({std::string(eventName), &owner, owner.LifeToken(),
                          std::make_shared<const Handler>(std::move(handler))});
}

void ClientEventDispatcher::RemoveListener(std::string_view eventName,
                                           const engine::Object& owner) {
    std::erase_if(listeners_,
                  [&](const Listener& l) { return l.owner == &owner && l.eventName == eventName; });
}

void ClientEventDispatcher::Dispatch(std::string_view eventName) {
    std::erase_if(listeners_, [](const Listener& l) { return l.life.expired(); });
    // A handler may add or remove listeners: deliver to the ones present now.
    const std::size_t first = hearers_.size();
    for (const Listener& l : listeners_)
        if (l.eventName == eventName) hearers_.push_back({l.life, l.handler});
    const std::size_t end = hearers_.size();
    for (std::size_t i = first; i < end; ++i) {
        // Held by value: a nested dispatch may move the list.
        const Hearer hearer = hearers_[i];
        // Tested again because an earlier handler may have destroyed this owner. A listener merely
        // removed during the round is still called.
        if (!hearer.life.expired()) (*hearer.handler)(eventName);
    }
    // Pops this dispatch's own entries. With two outer hearers at 0 and 1, a nested dispatch
    // starts at 2 and shrinks the list back to 2, leaving the outer ones intact.
    hearers_.resize(first);
}

std::size_t ClientEventDispatcher::ListenerCount(std::string_view eventName) const {
    return static_cast<std::size_t>(std::count_if(
        listeners_.begin(), listeners_.end(),
        [&](const Listener& l) { return l.eventName == eventName && !l.life.expired(); }));
}

}  // namespace game
