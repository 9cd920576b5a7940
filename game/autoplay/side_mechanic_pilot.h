#pragma once
// The pilot's part in the hammer and drill steps: it names the pulsing start button of a step
// that is shown, and while the task runs it holds a finger on the screen whenever the tool is
// ready at a nail or screw, lifting it when that nail or screw is in so that the next one
// takes a fresh press, as a player's taps do.
//
// The steps are looked up once per scene load and held by weak handles.

#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/scene/object.h"

namespace engine {
class Scene;
}

namespace game {

class DrillMechanic;
class HammerMechanic;

class SideMechanicPilot {
public:
    static constexpr int kFinger = 8;

    // True while a hammer or drill task runs (the player stands still meanwhile).
    bool Work(engine::Scene& scene);
    // The start button of a step waiting for it; empty when none.
    const std::string& Button() const;
    void Reset();

private:
    struct Step {
        engine::Weak<HammerMechanic> hammer;
        engine::Weak<DrillMechanic> drill;
        std::string button;
    };

    void Bind(engine::Scene& scene);
    void SetFinger(bool down);

    bool bound_ = false;
    std::vector<Step> steps_;
    bool fingerDown_ = false;
};

}  // namespace game
