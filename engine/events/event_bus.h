#pragma once
// The process-wide event bus. Listeners are identified by (target object, operation), take zero
// to four arguments, and every listener of one name shares one signature. A broadcast calls the
// listeners present when it started, in the order they were added, before it returns. A listener
// whose object has been destroyed is skipped.
//
// Through an EventKey the argument types are checked by the compiler. Through a bare name they
// are checked when the call runs: misuse (a second signature for a name, removing from an
// unknown name) is reported in the log and changes nothing.
//
// A listener dropped by Cleanup may still be removed by its owner afterwards (a scene that is
// being replaced lets go of its listeners as it unloads): that removal is quietly nothing.

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/base/value.h"
#include "engine/events/event_key.h"
#include "engine/events/trace_value.h"
#include "engine/scene/object.h"

namespace engine {

class EventBus {
public:
    static EventBus& Instance();

    // ---- Through a key: the arguments are checked at compile time ----

    template <class... A, class T, class Op>
    void AddListener(const EventKey<A...>& key, T* target, Op op) {
        static_assert(kListenerFits<T, Op, A...>,
                      "the listener's parameters are not the arguments its event key declares");
        if constexpr (kListenerFits<T, Op, A...>)
            Add(key.Name(), typeid(Signature<A...>), MakeListener(target, op, true));
    }

    template <class... A, class T, class Op>
    void RemoveListener(const EventKey<A...>& key, T* target, Op op) {
        static_assert(kListenerFits<T, Op, A...>,
                      "the listener's parameters are not the arguments its event key declares");
        if constexpr (kListenerFits<T, Op, A...>)
            Remove(key.Name(), typeid(Signature<A...>), KeyOf(target, op));
    }

    // A closure: it runs like any listener but can never be removed, only cleaned up.
    template <class... A, class F>
    void AddListener(const EventKey<A...>& key, F&& closure) {
        static_assert(ClosureFits<F, A...>(),
                      "the closure's parameters are not the arguments its event key declares");
        if constexpr (ClosureFits<F, A...>())
            AddListener<A...>(key.Name(), std::function<void(A...)>(std::forward<F>(closure)));
    }

    template <class... A, class... S>
    void Broadcast(const EventKey<A...>& key, S&&... args) {
        static_assert(sizeof...(S) == sizeof...(A),
                      "a broadcast passes exactly the arguments its event key declares");
        if constexpr (sizeof...(S) == sizeof...(A)) {
            static_assert((EventArgumentFits<S, A> && ...),
                          "a broadcast argument is not of the type its event key declares and "
                          "does not convert to it without loss");
            if constexpr ((EventArgumentFits<S, A> && ...))
                Deliver<A...>(key.Name(), std::forward<S>(args)...);
        }
    }

    // ---- Through a bare name: the arguments are checked when the call runs ----

    template <class T, class... A>
    void AddListener(std::string_view name, T* target, void (T::*op)(A...)) {
        Add(name, typeid(Signature<A...>), MakeListener<T, A...>(target, op, true));
    }

    template <class T, class... A>
    void RemoveListener(std::string_view name, T* target, void (T::*op)(A...)) {
        Remove(name, typeid(Signature<A...>), KeyOf(target, op));
    }

    // A closure: it runs like any listener but can never be removed, only cleaned up.
    template <class... A>
    void AddListener(std::string_view name, std::function<void(A...)> closure) {
        Listener l;
        l.removable = false;
        l.invoke = [closure = std::move(closure)](const void* args) {
            std::apply(closure, *static_cast<const std::tuple<std::decay_t<A>...>*>(args));
        };
        Add(name, typeid(Signature<A...>), std::move(l));
    }

    template <class... A>
    void Broadcast(std::string_view name, A... args) {
        Deliver<std::decay_t<A>...>(name, args...);
    }

    // Drops every name with all its listeners; their owners may still remove them, quietly.
    void Cleanup();

    bool HasName(std::string_view name) const { return FindEntry(name) != nullptr; }
    std::size_t ListenerCount(std::string_view name) const;

    // Sees every broadcast with its arguments (the --trace-events file).
    using Tracer = std::function<void(std::string_view name, const Value::Array& args)>;
    void SetTracer(Tracer tracer) { tracer_ = std::move(tracer); }

private:
    template <class... A>
    using Signature = void (*)(std::decay_t<A>...);

    template <class... A>
    void Deliver(std::string_view name, const std::type_identity_t<A>&... args) {
        static_assert(sizeof...(A) <= 4, "events carry at most four arguments");
        if (tracer_) Trace(name, {ToTraceValue(args)...});
        const Entry* entry = FindEntry(name);
        if (!entry) return;
        if (entry->signature != typeid(Signature<A...>)) {
            ReportBroadcastMismatch(name, *entry, typeid(Signature<A...>));
            return;
        }
        // The listener list is copy-on-write: this snapshot is what the broadcast delivers to.
        const std::shared_ptr<const std::vector<Listener>> snapshot = entry->listeners;
        const std::tuple<A...> tuple(args...);
        for (const Listener& l : *snapshot) {
            if (l.tracksLife && l.life.expired()) continue;
            l.invoke(&tuple);
        }
    }

    struct ListenerKey {
        const void* target = nullptr;
        std::array<unsigned char, 2 * sizeof(void*)> op{};
        bool operator==(const ListenerKey&) const = default;
    };

    struct Listener {
        ListenerKey key;
        bool removable = true;
        bool tracksLife = false;
        std::weak_ptr<const char> life;
        std::function<void(const void* args)> invoke;
    };

    struct Entry {
        std::type_index signature;
        std::shared_ptr<const std::vector<Listener>> listeners;
    };

    template <class T, class... A>
    static ListenerKey KeyOf(T* target, void (T::*op)(A...)) {
        static_assert(sizeof(op) <= sizeof(ListenerKey::op));
        ListenerKey key;
        key.target = target;
        std::memcpy(key.op.data(), &op, sizeof(op));
        return key;
    }

    template <class T, class... A>
    static Listener MakeListener(T* target, void (T::*op)(A...), bool removable) {
        Listener l;
        l.key = KeyOf(target, op);
        l.removable = removable;
        if constexpr (std::is_base_of_v<Object, T>) {
            l.tracksLife = true;
            l.life = target->LifeToken();
        }
        l.invoke = [target, op](const void* args) {
            std::apply([&](const auto&... a) { (target->*op)(a...); },
                       *static_cast<const std::tuple<std::decay_t<A>...>*>(args));
        };
        return l;
    }

    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const {
            return std::hash<std::string_view>{}(s);
        }
    };

    const Entry* FindEntry(std::string_view name) const;
    void Add(std::string_view name, std::type_index signature, Listener listener);
    void Remove(std::string_view name, std::type_index signature, const ListenerKey& key);
    bool ForgetDropped(std::string_view name, const ListenerKey& key);
    void ReportBroadcastMismatch(std::string_view name, const Entry& entry,
                                 std::type_index sent) const;
    void Trace(std::string_view name, Value::Array args) const;
    void EnsureKeeper();

    std::unordered_map<std::string, Entry, NameHash, std::equal_to<>> table_;
    // The removable listeners the last Cleanup dropped, by name, until their owners remove them.
    std::unordered_map<std::string, std::vector<ListenerKey>, NameHash, std::equal_to<>> dropped_;
    Tracer tracer_;
    std::uint64_t keeperGeneration_ = 0;
};

}  // namespace engine
