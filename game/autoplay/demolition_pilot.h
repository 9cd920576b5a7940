#pragma once
// The pilot's part in a bulldozer demolition: while the bulldozer is out it holds the stick
// toward the nearest piece of the old house still standing, and once none stands it names the
// build button on screen for the pilot to press. Like the rest of the pilot it only reads the
// scene and works the joystick and the buttons.

#include <optional>

#include "engine/base/math.h"
#include "game/autoplay/pilot_steering.h"

namespace engine {
class Button;
class Scene;
}  // namespace engine

namespace game {

class DemolitionPilot {
public:
    // The stick to hold while a bulldozer is out (zero once the house is down); none when there
    // is no bulldozer to drive.
    std::optional<engine::Vec2> Steer(engine::Scene& scene, float dt);
    // A demolition's build button that is shown; null when there is none.
    static const engine::Button* BuildButton(const engine::Scene& scene);
    void Reset() { steering_.Reset(); }

private:
    PilotSteering steering_;
    const void* target_ = nullptr;
};

}  // namespace game
