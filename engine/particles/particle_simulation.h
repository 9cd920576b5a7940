#pragma once
// Steps every enabled particle system once per frame in the service update, in game time, and
// lists them for the renderer.

#include <span>

#include "engine/runtime/component_list.h"
#include "engine/runtime/service.h"

namespace engine {

class ParticleSystem;

class ParticleSimulation final : public Service {
public:
    void Update(float dt) override;
    void Add(ParticleSystem& system) { systems_.Add(system); }
    void Remove(ParticleSystem& system) { systems_.Remove(system); }
    // Every enabled system, live particles or not.
    std::span<ParticleSystem* const> Systems() const { return systems_.Items(); }

private:
    ComponentList<ParticleSystem> systems_;
};

}  // namespace engine
