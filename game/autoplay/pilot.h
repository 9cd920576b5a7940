#pragma once
// The autoplay pilot (--autoplay): plays the game through the input a person uses, for QA and
// demos. It presses the buttons a player must press by name through the UI service, and walks
// the player by setting the joystick's stick on the input service; it reads the scene to decide
// where to go, as a player reads the screen. It never calls game code to get work done.
//
// Each frame it first presses any button of its list that can be pressed now (and, on an open
// global map, the mark of the level to play, the win screen's button, and the close buttons of
// pop-ups it does not want (FlowPilot), and the offer cards of an auction (AuctionPilot); after
// a demolition, its build button); while a
// bulldozer is out it drives it through the old house; a fire is put out with the hose
// (FirePilot) and a hammer or drill step worked with a finger on the screen (SideMechanicPilot)
// before anything else; while a dynamite site is shown it plants
// the sticks and steps on the button (DynamitePilot); otherwise it
// carries out its errand (walk somewhere, then wait there until the errand is done) and, when
// that is done, asks its planners in order for the next one. Planners are the place to teach it
// more of the game: the building planner fetches parts from piles and hands them to the pieces
// that wait for them.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/runtime/service.h"
#include "engine/scene/object.h"
#include "game/autoplay/auction_pilot.h"
#include "game/autoplay/customisation_pilot.h"
#include "game/autoplay/demolition_pilot.h"
#include "game/autoplay/dynamite_pilot.h"
#include "game/autoplay/fire_pilot.h"
#include "game/autoplay/flow_pilot.h"
#include "game/autoplay/guidance_pilot.h"
#include "game/autoplay/pilot_errand.h"
#include "game/autoplay/pilot_steering.h"
#include "game/autoplay/side_mechanic_pilot.h"

namespace engine {
class Button;
class UiSystem;
}  // namespace engine

namespace game {

class Pilot final : public engine::Service {
public:
    // The buttons a player presses on the way, by path (or node name).
    static std::vector<std::string> DefaultButtons();

    Pilot();
    // A new player (--guided): it presses only what the screen points at and goes where the
    // guidance shows (GuidancePilot); with nothing shown it builds from the pieces' counters.
    static std::unique_ptr<Pilot> Guided();
    Pilot(std::vector<std::string> buttons, std::vector<std::unique_ptr<PilotPlanner>> planners);
    ~Pilot() override;

    // After the UI and before the physics step of the next frame.
    void Update(float dt) override;
    void OnSceneUnloading(engine::Scene& scene) override;

    // What the pilot is doing, for logs and tests.
    const PilotErrand& Errand() const { return errand_; }
    int ButtonsPressed() const { return buttonsPressed_; }
    const GuidancePilot* Guidance() const { return guided_ ? &guidance_ : nullptr; }

private:
    // Busy: a fire is being hosed, or a hammer or drill task runs.
    bool PressButtons(float dt, bool fireBusy, bool taskBusy);
    // Finds the listed buttons that are not in hand (after a scene load, at once).
    void ResolveButtons(const engine::UiSystem& ui, float dt);
    // Presses the button (by `name`, or by its path when no name is given) if a player could.
    bool TryPress(engine::UiSystem& ui, const engine::Button* button, std::string_view name);
    bool TryPressNamed(engine::UiSystem& ui, std::string_view name);
    void SetStick(engine::Vec2 stick);

    std::vector<std::string> buttons_;
    std::vector<engine::Weak<const engine::Button>> resolved_;  // by position in buttons_
    float resolveIn_ = 0;
    const engine::Scene* planned_ = nullptr;  // the scene the planners were last bound to
    PilotView view_;
    std::vector<std::unique_ptr<PilotPlanner>> planners_;
    PilotErrand errand_;
    PilotSteering steering_;
    DemolitionPilot demolition_;
    DynamitePilot dynamite_;
    FirePilot fire_;
    SideMechanicPilot sideMechanics_;
    CustomisationPilot customisation_;
    FlowPilot flow_;
    AuctionPilot auction_;
    bool guided_ = false;
    GuidancePilot guidance_;
    float buttonCooldown_ = 0;
    int buttonsPressed_ = 0;
};

}  // namespace game
