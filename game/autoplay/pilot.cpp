#include "game/autoplay/pilot.h"

#include "engine/base/log.h"
#include "engine/input/input.h"
#include "engine/runtime/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_system.h"
#include "game/autoplay/bots_planner.h"
#include "game/autoplay/production_planner.h"
#include "game/levels/global_map_canvas.h"
#include "game/levels/map_level_mark.h"
#include "game/player/player_collection_controller.h"

namespace game {

namespace {
// A pressed button usually goes away (a screen closes); give it time before pressing again.
constexpr float kButtonCooldown = 0.5f;

// On an open global map, the mark of the level to play next: tapping it shows the play button.
std::string MarkToTap(engine::Scene& scene) {
    for (const MapLevelMark* mark : scene.FindObjectsOfType<MapLevelMark>()) {
        const auto* map = mark->GetNode().GetComponentInParent<GlobalMapCanvas>();
        if (map && map->IsOpen() && !map->IsPlayButtonShown() &&
            mark->CurrentState() == LevelMarkState::Active)
            return mark->GetNode().Path();
    }
    return {};
}

bool CanPress(const engine::UiSystem& ui, const std::string& name) {
    const engine::Button* button = ui.Find<engine::Button>(name);
    return button && button->IsActiveAndEnabled() && button->Interactable();
}
}  // namespace

std::vector<std::string> Pilot::DefaultButtons() {
    std::vector<std::string> buttons{"GlobalMap/Screen/PlayButton"};
    for (std::string& button : ProductionPlanner::BuyButtons())
        buttons.push_back(std::move(button));
    for (std::string& button : BotsPlanner::Buttons()) buttons.push_back(std::move(button));
    return buttons;
}

Pilot::Pilot() : Pilot(DefaultButtons(), {}) {
    planners_.push_back(std::make_unique<BotsPlanner>());
    planners_.push_back(std::make_unique<BuildingPlanner>());
    planners_.push_back(std::make_unique<ProductionPlanner>());
}

Pilot::Pilot(std::vector<std::string> buttons, std::vector<std::unique_ptr<PilotPlanner>> planners)
    : buttons_(std::move(buttons)), planners_(std::move(planners)) {}

Pilot::~Pilot() = default;

void Pilot::OnSceneUnloading(engine::Scene& /*scene*/) {
    errand_ = {};
    steering_.Reset();
    demolition_.Reset();
    dynamite_.Reset();
}

void Pilot::SetStick(engine::Vec2 stick) {
    engine::Input::Current().SetScriptedStick(stick);
}

bool Pilot::PressButtons(float dt) {
    buttonCooldown_ -= dt;
    engine::UiSystem* ui = engine::UiSystem::Find();
    if (!ui || buttonCooldown_ > 0) return false;
    engine::Scene& scene = engine::Engine::Current().ActiveScene();
    std::vector<std::string> names = buttons_;
    names.push_back(MarkToTap(scene));
    names.push_back(DemolitionPilot::BuildButton(scene));
    names.push_back(dynamite_.BuildButton());
    for (const std::string& name : names) {
        if (name.empty() || !CanPress(*ui, name) || !ui->PressButton(name)) continue;
        engine::log::Info("pilot: pressed {}", name);
        ++buttonsPressed_;
        buttonCooldown_ = kButtonCooldown;
        return true;
    }
    return false;
}

void Pilot::Update(float dt) {
    if (PressButtons(dt)) {
        SetStick({});
        return;
    }
    engine::Scene& scene = engine::Engine::Current().ActiveScene();
    if (const std::optional<engine::Vec2> stick = demolition_.Steer(scene, dt)) {
        SetStick(*stick);
        return;
    }
    if (const std::optional<engine::Vec2> stick = dynamite_.Steer(scene, dt)) {
        SetStick(*stick);
        return;
    }
    const PilotView view = PilotView::Read(scene);
    if (!view.player) {
        errand_ = {};
        SetStick({});
        return;
    }
    if (errand_.IsIdle() || !errand_.place || errand_.done(view, errand_.secondsThere)) {
        errand_ = {};
        for (const auto& planner : planners_)
            if (PilotErrand next = planner->Next(view); !next.IsIdle()) {
                errand_ = std::move(next);
                engine::log::Info("pilot: {}", errand_.what);
                break;
            }
        steering_.Reset();
        if (errand_.IsIdle()) {
            SetStick({});
            return;
        }
    }
    const engine::Vec2 stick =
        steering_.Toward(view.player->GetNode(), errand_.place->Position(), errand_.reach, dt);
    if (stick == engine::Vec2{}) errand_.secondsThere += dt;
    SetStick(stick);
}

}  // namespace game
