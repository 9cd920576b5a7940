#pragma once
// Runs every routine of the engine. A routine runs synchronously up to its first wait when
// started, then is resumed once per frame, after the frame update, when its wait is over.

#include <vector>

#include "engine/runtime/routine.h"

namespace engine {

class Component;

class RoutineScheduler {
public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();
    // Drops every routine without resuming it.
    void Clear();

    RoutineHandle Start(Component* owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const Component* owner);
    bool IsRunning(RoutineHandle handle) const;
    std::size_t Count() const;

    void Tick();

private:
    struct Entry {
        std::uint64_t id;
        const Component* owner;
        Routine::Handle handle;
        bool running = false;
        bool dead = false;
    };

    bool Ready(const Entry& entry) const;
    void Resume(std::size_t index);
    void Kill(Entry& entry);

    std::vector<Entry> entries_;
    std::uint64_t nextId_ = 1;
    int tickDepth_ = 0;
};

}  // namespace engine
