/*
 * Passes the frame's time step on to the listed systems through Walk.
 */
#include "engine/particles/particle_simulation.h"

#include "engine/particles/particle_system.h"

namespace engine {

void ParticleSimulation::Update(float dt) {
    systems_.Walk([dt](ParticleSystem& s) { s.Simulate(dt); });
}

}  // namespace engine
