/*
 * Each frame Update settles on one stick value for the input service, trying its sources in a
 * fixed order and stopping at the first that answers. Button presses and hands-on work hold the
 * player still; after them come demolition, dynamite, the guidance of a guided pilot, and last the
 * errand that steering_ walks. PressButtons runs before any walking and makes at most one press a
 * call. Planners serve both halves, naming buttons and handing out errands, and must be bound to a
 * scene before either is asked of them.
 */
#include "game/autoplay/pilot.h"

#include <optional>

#include "engine/base/log.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/runtime/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_system.h"
#include "game/autoplay/bots_planner.h"
#include "game/autoplay/production_planner.h"
#include "game/autoplay/upgrade_planner.h"
#include "game/player/player_collection_controller.h"

namespace game {

namespace {
// A pressed button usually goes away (a screen closes); give it time before pressing again.
constexpr float kButtonCooldown = 0.5f;

// How often buttons of the list that are not (or no longer) in the scene are looked for again.
constexpr float kResolveSeconds = 0.5f;

// A button lying wholly off screen (an offer the player walks up to) cannot be tapped; asking
// the UI to press it would lay the whole screen out only to refuse.
bool OffScreen(const engine::Button& button) {
    const engine::Vec2 screen = engine::Screen::Size();
    const std::optional<engine::UiPlacement> placed = engine::PlaceNode(button.GetNode(), screen);
    // A node that cannot be placed counts as on screen here, which leaves the decision to the UI's
    // own check.
    return placed && placed->screen.Intersect({{0, 0}, screen}).Empty();
}

// A player presses only a button that is shown and not covered (a banner may lie over it).
bool CanPress(const engine::UiSystem& ui, const engine::Button* button) {
    // Runs from cheap to dear and stops at the first failure, so the UI is asked only about an
    // enabled button at least partly on screen. Null gives false, so a failed lookup can be passed
    // straight in.
    return button && button->IsActiveAndEnabled() && button->Interactable() &&
           !OffScreen(*button) && ui.CanPress(*button);
}
}  // namespace

// List order is priority: PressButtons tries the entries from the front and stops at the first
// press that succeeds.
std::vector<std::string> Pilot::DefaultButtons() {
    std::vector<std::string> buttons{"GlobalMap/Screen/PlayButton"};
    for (std::string& button : ProductionPlanner::BuyButtons())
        buttons.push_back(std::move(button));
    for (std::string& button : UpgradePlanner::Buttons()) buttons.push_back(std::move(button));
    for (std::string& button : BotsPlanner::Buttons()) buttons.push_back(std::move(button));
    return buttons;
}

// Planner order is precedence. Both errands and planner buttons go to the first planner that
// answers, so ProductionPlanner gets an errand in only when the three before it are idle.
Pilot::Pilot() : Pilot(DefaultButtons(), {}) {
    planners_.push_back(std::make_unique<UpgradePlanner>());
    planners_.push_back(std::make_unique<BotsPlanner>());
    planners_.push_back(std::make_unique<BuildingPlanner>());
    planners_.push_back(std::make_unique<ProductionPlanner>());
}

// Leaves out the upgrade and bots planners along with their buttons. The remaining list is pressed
// only while the guidance is not leading.
std::unique_ptr<Pilot> Pilot::Guided() {
    std::vector<std::unique_ptr<PilotPlanner>> planners;
    planners.push_back(std::make_unique<BuildingPlanner>());
    planners.push_back(std::make_unique<ProductionPlanner>());
    std::vector<std::string> buttons{"GlobalMap/Screen/PlayButton"};
    for (std::string& button : ProductionPlanner::BuyButtons())
        buttons.push_back(std::move(button));
    auto pilot = std::make_unique<Pilot>(std::move(buttons), std::move(planners));
    pilot->guided_ = true;
    return pilot;
}

// resolved_ takes its size from the member buttons_, since the parameter has been moved from by
// then. This relies on buttons_ being declared before resolved_.
Pilot::Pilot(std::vector<std::string> buttons, std::vector<std::unique_ptr<PilotPlanner>> planners)
    : buttons_(std::move(buttons)), resolved_(buttons_.size()), planners_(std::move(planners)) {}

Pilot::~Pilot() = default;

void Pilot::OnSceneUnloading(engine::Scene& /*scene*/) {
    errand_ = {};
    steering_.Reset();
    demolition_.Reset();
    dynamite_.Reset();
    fire_.Reset();
    sideMechanics_.Reset();
    customisation_.Reset();
    flow_.Reset();
    auction_.Reset();
    guidance_.Reset();
    resolveIn_ = 0;  // the next scene's buttons, at once
    // The next scene may be allocated at the address of the old one; without this, Update would
    // take it for the same scene and skip Bind.
    planned_ = nullptr;
}

void Pilot::SetStick(engine::Vec2 stick) {
    engine::Input::Current().SetScriptedStick(stick);
}

// A found button is not looked up again while its weak handle lives; once the button is destroyed
// the handle empties and its slot is searched for again.
void Pilot::ResolveButtons(const engine::UiSystem& ui, float dt) {
    if ((resolveIn_ -= dt) > 0) return;
    resolveIn_ = kResolveSeconds;
    for (std::size_t i = 0; i < buttons_.size(); ++i)
        if (!resolved_[i]) resolved_[i] = ui.Find<engine::Button>(buttons_[i]);
}

// Returns true only when the UI took the press, and only then starts the cooldown, so a refused
// button does not delay the next candidate.
bool Pilot::TryPress(engine::UiSystem& ui, const engine::Button* button, std::string_view name) {
    if (!CanPress(ui, button)) return false;
    // Only a press builds the path of a button found on screen.
    const std::string path = name.empty() ? button->GetNode().Path() : std::string();
    const std::string_view pressed = name.empty() ? std::string_view(path) : name;
    if (!ui.PressButton(pressed)) return false;
    engine::log::Info("pilot: pressed {}", pressed);
    ++buttonsPressed_;
    buttonCooldown_ = kButtonCooldown;
    return true;
}

// An empty name means no button here, whereas TryPress reads it as a request to use the button's
// path, so it has to be caught first.
bool Pilot::TryPressNamed(engine::UiSystem& ui, std::string_view name) {
    return !name.empty() && TryPress(ui, ui.Find<engine::Button>(name), name);
}

bool Pilot::PressButtons(float dt, bool fireBusy, bool taskBusy) {
    buttonCooldown_ -= dt;
    engine::UiSystem* ui = engine::UiSystem::Find();
    if (!ui) return false;
    ResolveButtons(*ui, dt);
    engine::Scene& scene = engine::Engine::Current().ActiveScene();
    // Both pilots get their dt before the cooldown check, so the time they measure keeps running
    // while presses are held back.
    const std::string& flow = flow_.Next(scene, *ui, dt);
    const std::string& bid = auction_.Button(scene, dt);
    if (buttonCooldown_ > 0) return false;
    if (TryPressNamed(*ui, flow) || TryPressNamed(*ui, bid)) return true;
    if (TryPressNamed(*ui, customisation_.Button())) return true;
    // One hands-on task at a time: each has its own camera and takes the finger.
    if (fireBusy || taskBusy) return false;
    // Leading() reports the last Follow, which Update calls after this method, so the answer used
    // below comes from an earlier frame.
    for (const auto& planner : planners_)
        if (TryPressNamed(*ui, planner->ButtonToPress())) return true;
    // A new player presses only what it is shown while the guidance leads.
    if (!guided_ || !guidance_.Leading())
        for (std::size_t i = 0; i < buttons_.size(); ++i)
            if (TryPress(*ui, resolved_[i].Get(), buttons_[i])) return true;
    // DemolitionPilot hands over a button rather than a name, so the empty name makes TryPress
    // build the path.
    return TryPressNamed(*ui, fire_.Button()) || TryPressNamed(*ui, sideMechanics_.Button()) ||
           TryPress(*ui, DemolitionPilot::BuildButton(scene), {}) ||
           TryPressNamed(*ui, dynamite_.BuildButton());
}

void Pilot::Update(float dt) {
    engine::Scene& scene = engine::Engine::Current().ActiveScene();
    if (planned_ != &scene) {
        for (const auto& planner : planners_) planner->Bind(scene);
        planned_ = &scene;
    }
    const bool fireBusy = fire_.Hose(scene, dt);
    const bool taskBusy = sideMechanics_.Work(scene) || customisation_.Choosing(scene);
    // PressButtons stands first because || stops early: behind the busy flags it would be skipped
    // during a task, and its cooldown and the flow pilot's timing would stall.
    if (PressButtons(dt, fireBusy, taskBusy) || fireBusy || taskBusy) {
        SetStick({});
        return;
    }
    // No value means this pilot has nothing to do and the next is asked; a zero stick is an answer
    // too, and keeps the player standing.
    if (const std::optional<engine::Vec2> stick = demolition_.Steer(scene, dt)) {
        SetStick(*stick);
        return;
    }
    if (const std::optional<engine::Vec2> stick = dynamite_.Steer(scene, dt)) {
        SetStick(*stick);
        return;
    }
    if (const std::optional<engine::Vec2> stick =
            guided_ ? guidance_.Follow(scene, dt) : std::nullopt) {
        // Dropping the errand makes the planners choose afresh when the guidance falls silent,
        // instead of resuming a choice made before the player was led away.
        errand_ = {};
        SetStick(*stick);
        return;
    }
    view_.Read(scene);
    const PilotView& view = view_;
    if (!view.player) {
        errand_ = {};
        SetStick({});
        return;
    }
    // The order matters: done is called only for a real errand whose place still exists. An errand
    // whose place was destroyed ends here as well.
    if (errand_.IsIdle() || !errand_.place || errand_.done(view, errand_.secondsThere)) {
        errand_ = {};
        for (const auto& planner : planners_)
            if (PilotErrand next = planner->Next(view); !next.IsIdle()) {
                errand_ = std::move(next);
                engine::log::Info("pilot: {}", errand_.What());
                break;
            }
        // A new errand has a new target, so nothing steering_ kept for the old one may carry over.
        // With no errand found, the planners are asked again next frame.
        steering_.Reset();
        if (errand_.IsIdle()) {
            SetStick({});
            return;
        }
    }
    const engine::Vec2 stick =
        steering_.Toward(view.player->GetNode(), errand_.place->Position(), errand_.reach, dt);
    // Only frames with a zero stick count, so walking time stays out of what done sees: 50 such
    // frames of 0.02 s make one second.
    if (stick == engine::Vec2{}) errand_.secondsThere += dt;
    SetStick(stick);
}

}  // namespace game
