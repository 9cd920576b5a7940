/*
 * Stores listeners by event name and swaps in a new list on each change, so a running broadcast
 * keeps walking the one it started with. A name's signature is held with its listeners, and a
 * mismatch is logged and ignored. Cleanup empties the table but remembers the removable keys,
 * which Remove consults when a name is unknown. Instance also plants a keeper component in the
 * persistent scene, and disabling that component runs Cleanup.
 */
#include "engine/events/event_bus.h"

#include <cxxabi.h>

#include <algorithm>

#include "engine/base/log.h"
#include "engine/reflect/component_registry.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

std::string Demangle(const char* name) {
    int status = 0;
    // __cxa_demangle returns a malloc'ed buffer, hence std::free as the deleter; if it fails, the
    // raw name is used.
    std::unique_ptr<char, void (*)(void*)> out(abi::__cxa_demangle(name, nullptr, nullptr, &status),
                                               std::free);
    return status == 0 && out ? std::string(out.get()) : std::string(name);
}

// "void (*)(int, float)" reads better as "(int, float)".
std::string SignatureText(std::type_index signature) {
    std::string text = Demangle(signature.name());
    // In "void (*)(int, float)" the marker is found at 5 and is three characters long, so the text
    // from 8 on is kept.
    if (const auto pos = text.find("(*)"); pos != std::string::npos) text = text.substr(pos + 3);
    return text;
}

// Lives in the scene kept across loads and cleans the bus up when it goes away (shutdown).
class EventBusKeeper final : public Component {
    ENGINE_COMPONENT(EventBusKeeper)
protected:
    void OnDisable() override { EventBus::Instance().Cleanup(); }
};

}  // namespace

ENGINE_REGISTER_COMPONENT(EventBusKeeper)

std::string TraceName(const Node* node) {
    return node ? node->Path() : "null";
}
std::string TraceName(const Component* component) {
    return component ? component->GetNode().Path() + ":" + std::string(component->TypeName())
                     : "null";
}
std::string TraceNameOfObject(const void* object, const std::type_info& type) {
    return object ? Demangle(type.name()) : "null";
}

EventBus& EventBus::Instance() {
    static EventBus bus;
    // Checked on each access, not just the first: the bus is static and can outlast an engine, and
    // the next engine needs a keeper of its own.
    bus.EnsureKeeper();
    return bus;
}

void EventBus::EnsureKeeper() {
    if (!Engine::HasCurrent() || keeperGeneration_ == Engine::Current().Generation()) return;
    // Recorded before the node is created, so a call to Instance made during that creation returns
    // early instead of adding a second keeper.
    keeperGeneration_ = Engine::Current().Generation();
    Scene& persistent = Engine::Current().PersistentScene();
    persistent.CreateNode("EventBusKeeper")->AddComponent<EventBusKeeper>();
}

const EventBus::Entry* EventBus::FindEntry(std::string_view name) const {
    const auto it = table_.find(name);
    return it == table_.end() ? nullptr : &it->second;
}

std::size_t EventBus::ListenerCount(std::string_view name) const {
    const Entry* e = FindEntry(name);
    return e ? e->listeners->size() : 0;
}

void EventBus::Add(std::string_view name, std::type_index signature, Listener listener) {
    auto it = table_.find(name);
    if (it == table_.end())
        it = table_
                 .emplace(std::string(name),
                          Entry{signature, std::make_shared<std::vector<Listener>>()})
                 .first;
    Entry& entry = it->second;
    if (!entry.listeners->empty() && entry.signature != signature) {
        log::Error("event bus: '{}' carries {} but the listener takes {}; not added", name,
                   SignatureText(entry.signature), SignatureText(signature));
        return;
    }
    entry.signature = signature;
    // A listener may add another from inside a broadcast. Growing the shared vector could
    // reallocate it under that loop, so a copy is extended and swapped in.
    auto next = std::make_shared<std::vector<Listener>>(*entry.listeners);
    next->push_back(std::move(listener));
    entry.listeners = std::move(next);
}

void EventBus::Remove(std::string_view name, std::type_index signature, const ListenerKey& key) {
    auto it = table_.find(name);
    if (it == table_.end()) {
        // After a Cleanup an owner's late removal is expected and uses up one remembered key; only
        // a key that isn't remembered is logged.
        if (ForgetDropped(name, key)) return;
        log::Error("event bus: cannot remove a listener of '{}': no such event is registered",
                   name);
        return;
    }
    Entry& entry = it->second;
    if (entry.signature != signature) {
        log::Error("event bus: '{}' carries {} but the listener to remove takes {}; not removed",
                   name, SignatureText(entry.signature), SignatureText(signature));
        return;
    }
    const auto& current = *entry.listeners;
    // Searching from the back means that, of a listener added twice, the newest copy goes first
    // and the older keeps its place.
    const auto found = std::find_if(current.rbegin(), current.rend(),
                                    [&](const Listener& l) { return l.removable && l.key == key; });
    if (found == current.rend()) return;
    auto next = std::make_shared<std::vector<Listener>>(current);
    // Turns the reverse iterator into an index: with three listeners and a match at index 1, the
    // distance to rend is 2, and 2 - 1 gives 1.
    next->erase(next->begin() + (std::distance(found, current.rend()) - 1));
    // Dropping the empty entry makes HasName false and frees the name for a different signature.
    if (next->empty())
        table_.erase(it);
    else
        entry.listeners = std::move(next);
}

void EventBus::ReportBroadcastMismatch(std::string_view name, const Entry& entry,
                                       std::type_index sent) const {
    log::Error("event bus: '{}' carries {} but was broadcast with {}; nobody was called", name,
               SignatureText(entry.signature), SignatureText(sent));
}

void EventBus::Trace(std::string_view name, Value::Array args) const {
    // Deliver calls Trace only while a tracer is set; invoking an empty std::function would throw.
    tracer_(name, args);
}

bool EventBus::ForgetDropped(std::string_view name, const ListenerKey& key) {
    const auto it = dropped_.find(name);
    if (it == dropped_.end()) return false;
    std::vector<ListenerKey>& keys = it->second;
    const auto found = std::find(keys.begin(), keys.end(), key);
    if (found == keys.end()) return false;
    // Forgets a single occurrence, so a listener that was added twice can also be removed twice
    // without an error.
    keys.erase(found);
    if (keys.empty()) dropped_.erase(it);
    return true;
}

void EventBus::Cleanup() {
    // Only the latest cleanup is remembered; keys still left from an earlier one are discarded
    // here.
    dropped_.clear();
    for (const auto& [name, entry] : table_) {
        std::vector<ListenerKey> keys;
        // Closures are left out because no owner can remove them later.
        for (const Listener& l : *entry.listeners)
            if (l.removable) keys.push_back(l.key);
        if (!keys.empty()) dropped_.emplace(name, std::move(keys));
    }
    // A broadcast running at this point holds its own reference to its list and still finishes it.
    table_.clear();
}

}  // namespace engine
