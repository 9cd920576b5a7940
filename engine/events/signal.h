#pragma once
// A notification list owned by one object (a button's clicks, a slider's changes). Listeners are
// (object, operation) pairs removable by the same pair, or closures removable by the handle
// that adding them returned. A notification reaches the listeners present when it started, in
// the order they were added; one removed meanwhile is skipped, and one whose object has been
// destroyed is skipped too. The list is copied when listeners change, never when notifying, so
// a notification allocates nothing.

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/scene/object.h"

namespace engine {

struct ListenerHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const ListenerHandle&) const = default;
};

template <class... A>
class Signal {
public:
    template <class T>
    void Add(T* target, void (T::*op)(A...)) {
        auto entry = std::make_shared<Entry>();
        entry->target = target;
        entry->op = OpBytes(op);
        if constexpr (std::is_base_of_v<Object, T>) {
            entry->tracksLife = true;
            entry->life = target->LifeToken();
        }
        entry->call = [target, op](A... args) { (target->*op)(args...); };
        Append(std::move(entry));
    }

    // Removes the first listener added with this object and operation.
    template <class T>
    bool Remove(T* target, void (T::*op)(A...)) {
        const auto bytes = OpBytes(op);
        return RemoveFirst([&](const Entry& e) { return e.target == target && e.op == bytes; });
    }

    ListenerHandle Add(std::function<void(A...)> closure) {
        auto entry = std::make_shared<Entry>();
        entry->handle = ++lastHandle_;
        entry->call = std::move(closure);
        Append(std::move(entry));
        return ListenerHandle{lastHandle_};
    }

    bool Remove(ListenerHandle handle) {
        return handle && RemoveFirst([&](const Entry& e) { return e.handle == handle.id; });
    }

    void RemoveAll() {
        if (!entries_) return;
        for (const auto& e : *entries_) e->removed = true;
        entries_.reset();
    }

    std::size_t Count() const { return entries_ ? entries_->size() : 0; }

    void Invoke(A... args) const {
        if (!entries_) return;
        // This list stays as it is while listeners are added or removed meanwhile.
        const std::shared_ptr<const List> snapshot = entries_;
        for (const auto& e : *snapshot) {
            if (e->removed || (e->tracksLife && e->life.expired())) continue;
            e->call(args...);
        }
    }

private:
    using OpKey = std::array<unsigned char, 2 * sizeof(void*)>;

    struct Entry {
        const void* target = nullptr;
        OpKey op{};
        std::uint64_t handle = 0;
        bool tracksLife = false;
        bool removed = false;
        std::weak_ptr<const char> life;
        std::function<void(A...)> call;
    };

    using List = std::vector<std::shared_ptr<Entry>>;

    void Append(std::shared_ptr<Entry> entry) {
        auto next = entries_ ? std::make_shared<List>(*entries_) : std::make_shared<List>();
        next->push_back(std::move(entry));
        entries_ = std::move(next);
    }

    template <class Match>
    bool RemoveFirst(Match match) {
        if (!entries_) return false;
        for (std::size_t i = 0; i < entries_->size(); ++i)
            if (match(*(*entries_)[i])) {
                (*entries_)[i]->removed = true;
                auto next = std::make_shared<List>(*entries_);
                next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
                entries_ = std::move(next);
                return true;
            }
        return false;
    }

    template <class Op>
    static OpKey OpBytes(Op op) {
        static_assert(sizeof(op) <= sizeof(OpKey));
        OpKey key{};
        std::memcpy(key.data(), &op, sizeof(op));
        return key;
    }

    std::shared_ptr<const List> entries_;  // null while there are none
    std::uint64_t lastHandle_ = 0;
};

}  // namespace engine
