#include "game/autoplay/side_mechanic_pilot.h"

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/runtime/time.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "game/mechanics/drill_mechanic.h"
#include "game/mechanics/hammer_mechanic.h"

namespace game {

namespace {
const std::string kNone;

template <class T>
bool Waiting(const T* mechanic) {
    return mechanic && !mechanic->IsRunning() && mechanic->Button()->IsActiveAndEnabled() &&
           mechanic->Button()->Interactable();
}
}  // namespace

void SideMechanicPilot::Reset() {
    bound_ = false;
    steps_.clear();
    fingerDown_ = false;
}

void SideMechanicPilot::Bind(engine::Scene& scene) {
    bound_ = true;
    for (HammerMechanic* hammer : scene.FindObjectsOfType<HammerMechanic>(true))
        steps_.push_back({hammer, {}, hammer->Button()->GetNode().Path()});
    for (DrillMechanic* drill : scene.FindObjectsOfType<DrillMechanic>(true))
        steps_.push_back({{}, drill, drill->Button()->GetNode().Path()});
}

const std::string& SideMechanicPilot::Button() const {
    for (const Step& step : steps_)
        if (Waiting(step.hammer.Get()) || Waiting(step.drill.Get())) return step.button;
    return kNone;
}

// A finger in the middle of the screen, where no button lies while a task runs.
void SideMechanicPilot::SetFinger(bool down) {
    if (down == fingerDown_) return;
    fingerDown_ = down;
    engine::Input& input = engine::Input::Current();
    const engine::Vec2 at = engine::Screen::Size() * 0.5f;
    if (down)
        input.PressPointer(kFinger, at);
    else
        input.ReleasePointer(kFinger, at);
}

bool SideMechanicPilot::Work(engine::Scene& scene) {
    if (!bound_) Bind(scene);
    // Under a full-screen advertisement the game is paused and a press is not seen: the finger
    // comes up, and goes down afresh once the game runs again.
    const bool running = engine::Time::TimeScale() > 0;
    for (const Step& step : steps_) {
        if (const HammerMechanic* hammer = step.hammer.Get(); hammer && hammer->IsRunning()) {
            SetFinger(running && hammer->IsActive());
            return true;
        }
        if (const DrillMechanic* drill = step.drill.Get(); drill && drill->IsRunning()) {
            SetFinger(running && drill->IsActive());
            return true;
        }
    }
    SetFinger(false);
    return false;
}

}  // namespace game
