#include "game/autoplay/demolition_pilot.h"

#include <limits>

#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "game/mechanics/bulldozer_movement_controller.h"
#include "game/mechanics/destroying_house_canvas.h"
#include "game/mechanics/destroying_house_part.h"

namespace game {
namespace {

// Driving into a piece brings it down; aiming at its middle makes sure the bulldozer touches it.
constexpr float kPieceReach = 0.3f;

float FlatDistance(engine::Vec3 a, engine::Vec3 b) {
    return engine::Length(engine::Vec3{a.x - b.x, 0, a.z - b.z});
}

const DestroyingHousePart* NearestStanding(const engine::Scene& scene, engine::Vec3 from) {
    const DestroyingHousePart* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (const DestroyingHousePart* part : scene.FindObjectsOfType<DestroyingHousePart>()) {
        if (part->IsDestroyed()) continue;
        const float distance = FlatDistance(part->GetNode().Position(), from);
        if (distance < best) {
            best = distance;
            nearest = part;
        }
    }
    return nearest;
}

}  // namespace

std::optional<engine::Vec2> DemolitionPilot::Steer(engine::Scene& scene, float dt) {
    const auto bulldozers = scene.FindObjectsOfType<BulldozerMovementController>();
    if (bulldozers.empty()) return std::nullopt;
    const engine::Node& bulldozer = bulldozers.front()->GetNode();
    const DestroyingHousePart* piece = NearestStanding(scene, bulldozer.Position());
    if (piece != target_) {
        steering_.Reset();
        target_ = piece;
    }
    if (!piece) return engine::Vec2{};
    return steering_.Toward(bulldozer, piece->GetNode().Position(), kPieceReach, dt);
}

std::string DemolitionPilot::BuildButton(engine::Scene& scene) {
    for (const DestroyingHouseCanvas* canvas : scene.FindObjectsOfType<DestroyingHouseCanvas>()) {
        const engine::Button* button = canvas->BuildButton();
        if (button && button->IsActiveAndEnabled()) return button->GetNode().Path();
    }
    return {};
}

}  // namespace game
