/*
 * Steer finds the bulldozer and the nearest undestroyed piece on each call and lets PilotSteering
 * turn the pair into a stick direction. The piece last aimed at is remembered only to notice a
 * change. BuildButton uses none of that state and searches the scene for a canvas whose build
 * button is active.
 */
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

// Height is ignored, so a piece high up counts as just as near as one below it.
float FlatDistance(engine::Vec3 a, engine::Vec3 b) {
    return engine::Length(engine::Vec3{a.x - b.x, 0, a.z - b.z});
}

const DestroyingHousePart* NearestStanding(const engine::Scene& scene, engine::Vec3 from) {
    const DestroyingHousePart* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    scene.ForEachObjectOfType<DestroyingHousePart>([&](const DestroyingHousePart& part) {
        if (part.IsDestroyed()) return;
        const float distance = FlatDistance(part.GetNode().Position(), from);
        if (distance < best) {
            best = distance;
            nearest = &part;
        }
    });
    return nearest;
}

}  // namespace

std::optional<engine::Vec2> DemolitionPilot::Steer(engine::Scene& scene, float dt) {
    const auto* driven = scene.FindObjectOfType<BulldozerMovementController>();
    if (!driven) return std::nullopt;
    const engine::Node& bulldozer = driven->GetNode();
    const DestroyingHousePart* piece = NearestStanding(scene, bulldozer.Position());
    // The steering starts afresh whenever the nearest piece changes, also when none is left.
    // target_ is only compared here, never dereferenced.
    if (piece != target_) {
        steering_.Reset();
        target_ = piece;
    }
    if (!piece) return engine::Vec2{};
    return steering_.Toward(bulldozer, piece->GetNode().Position(), kPieceReach, dt);
}

const engine::Button* DemolitionPilot::BuildButton(const engine::Scene& scene) {
    const auto* canvas =
        scene.FindObjectOfType<DestroyingHouseCanvas>([](const DestroyingHouseCanvas& c) {
            // A canvas without an active button is passed over, so it cannot hide another that has
            // one.
            const engine::Button* button = c.BuildButton();
            return button && button->IsActiveAndEnabled();
        });
    return canvas ? canvas->BuildButton() : nullptr;
}

}  // namespace game
