/*
 * Hose works the finger from frame to frame: while a controller is started it presses the stick,
 * then moves along one axis, and it lifts when no controller is started. ElapsedTime is the
 * feedback: while it grows the finger stays put, otherwise the sweep moves on. Button only reads
 * what Bind found, and Bind runs from Hose, so Hose has to be called first after a Reset.
 */
#include "game/autoplay/fire_pilot.h"

#include <optional>

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/joystick.h"
#include "engine/ui/ui_layout.h"
#include "game/mechanics/fire_mechanic_activator.h"
#include "game/mechanics/fire_mechanic_canvas.h"
#include "game/mechanics/fire_mechanic_controller.h"
#include "game/mechanics/fire_mechanic_joystick_canvas.h"

namespace game {

namespace {
// How fast the finger sweeps across the stick's width, in stick widths a second.
constexpr float kSweepPerSecond = 0.6f;
// The finger keeps inside the stick's rim.
constexpr float kReach = 0.9f;
const std::string kNone;
}  // namespace

void FirePilot::Reset() {
    bound_ = false;
    fires_.clear();
    controllers_.clear();
    fingerDown_ = false;
}

void FirePilot::Bind(engine::Scene& scene) {
    bound_ = true;
    for (FireMechanicActivator* activator : scene.FindObjectsOfType<FireMechanicActivator>(true))
        fires_.push_back({activator, activator->Canvas()->Button()->GetNode().Path()});
    for (FireMechanicController* controller : scene.FindObjectsOfType<FireMechanicController>(true))
        controllers_.emplace_back(controller);
}

const std::string& FirePilot::Button() const {
    for (const Fire& fire : fires_)
        if (const FireMechanicActivator* activator = fire.activator.Get())
            if (activator->IsWaitingForButton() &&
                activator->Canvas()->GetNode().ActiveInHierarchy())
                return fire.button;
    return kNone;
}

void FirePilot::PutFingerOn(const FireMechanicController& controller) {
    const engine::Joystick* stick = controller.Canvas()->Joystick();
    const std::optional<engine::UiPlacement> placed =
        engine::PlaceNode(stick->GetNode(), engine::Screen::Size());
    // Without a placement the finger stays up, and the next Hose call tries again.
    if (!placed) return;
    // A stick from x = 100 to x = 300 gives a centre of 200 and a radius of 100.
    centre_ = (placed->screen.min + placed->screen.max) * 0.5f;
    radius_ = placed->screen.Width() * 0.5f;
    h_ = -1;
    lastElapsed_ = controller.ElapsedTime();
    engine::Input::Current().PressPointer(kFinger, centre_);
    fingerDown_ = true;
}

void FirePilot::Lift() {
    if (!fingerDown_) return;
    engine::Input::Current().ReleasePointer(kFinger, centre_);
    fingerDown_ = false;
}

bool FirePilot::Hose(engine::Scene& scene, float dt) {
    if (!bound_) Bind(scene);
    const FireMechanicController* hosing = nullptr;
    bool blending = false;
    for (const auto& weak : controllers_)
        if (const FireMechanicController* controller = weak.Get()) {
            // A controller that has a target but is not started yet also makes Hose return true,
            // so the player already stands still with no finger down.
            if (controller->IsStarted())
                hosing = controller;
            else if (controller->Target())
                blending = true;
        }
    if (!hosing) {
        Lift();
        return blending;
    }
    if (!fingerDown_) {
        PutFingerOn(*hosing);
        return true;
    }
    const float elapsed = hosing->ElapsedTime();
    if (elapsed <= lastElapsed_) {
        // h_ runs from -1 to 1, two units for one stick width, hence the factor 2: 0.6 widths a
        // second is 1.2 units, so a pass takes about 1.7 seconds. Past 1 it jumps back to -1
        // rather than turning round.
        h_ += dt * kSweepPerSecond * 2.0f;
        if (h_ > 1.0f) h_ = -1.0f;
    }
    lastElapsed_ = elapsed;
    // With a radius of 100 the finger stays within 90 of the centre.
    engine::Input::Current().MovePointer(kFinger, centre_ + engine::Vec2{h_ * radius_ * kReach, 0});
    return true;
}

}  // namespace game
