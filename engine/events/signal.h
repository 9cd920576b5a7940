#pragma once
// A notification list owned by one object (a button's clicks, a slider's changes). Listeners are
// (object, operation) pairs removable by the same pair, or closures removable by the handle
// that adding them returned. A notification reaches the listeners present when it started, in
// the order they were added; one removed meanwhile is skipped, and one whose object has been
// destroyed is skipped too.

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
        entries_.push_back(std::move(entry));
    }

    // Removes the first listener added with this object and operation.
    template <class T>
    bool Remove(T* target, void (T::*op)(A...)) {
        const auto bytes = OpBytes(op);
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if ((*it)->target == target && (*it)->op == bytes) {
                (*it)->removed = true;
                entries_.erase(it);
                return true;
            }
        return false;
    }

    ListenerHandle Add(std::function<void(A...)> closure) {
        auto entry = std::make_shared<Entry>();
        entry->handle = ++lastHandle_;
        entry->call = std::move(closure);
        entries_.push_back(std::move(entry));
        return ListenerHandle{lastHandle_};
    }

    bool Remove(ListenerHandle handle) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if (handle && (*it)->handle == handle.id) {
                (*it)->removed = true;
                entries_.erase(it);
                return true;
            }
        return false;
    }

    void RemoveAll() {
        for (auto& e : entries_) e->removed = true;
        entries_.clear();
    }

    std::size_t Count() const { return entries_.size(); }

    void Invoke(A... args) const {
        const std::vector<std::shared_ptr<Entry>> snapshot = entries_;
        for (const auto& e : snapshot) {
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

    template <class Op>
    static OpKey OpBytes(Op op) {
        static_assert(sizeof(op) <= sizeof(OpKey));
        OpKey key{};
        std::memcpy(key.data(), &op, sizeof(op));
        return key;
    }

    std::vector<std::shared_ptr<Entry>> entries_;
    std::uint64_t lastHandle_ = 0;
};

}  // namespace engine
