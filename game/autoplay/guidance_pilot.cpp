#include "game/autoplay/guidance_pilot.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"
#include "game/guidance/pointer_canvas.h"
#include "game/guidance/pointing_arrow.h"
#include "game/guidance/screen_anchor.h"
#include "game/guidance/screen_border_pointer.h"
#include "game/guidance/tutorial_base.h"
#include "game/player/player_collection_controller.h"

namespace game {
namespace {

// Closer than this (pixels) to where the hand points, the player stands still.
constexpr float kHandReachPixels = 40;
// How far ahead in the direction shown the player aims its steps.
constexpr float kAhead = 4.0f;
constexpr float kAheadReach = 0.5f;

// Two bobs of a steady hand end within this many pixels of each other.
constexpr float kSteadyPixels = 6;

float Distance(engine::Vec2 a, engine::Vec2 b) {
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y));
}

// The stick (x right, y up the screen) that points from one pixel (y down) to another.
std::optional<engine::Vec2> StickToward(engine::Vec2 from, engine::Vec2 to) {
    const engine::Vec2 d{to.x - from.x, from.y - to.y};
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    if (length < 1e-3f) return std::nullopt;
    return d * (1.0f / length);
}

// The direction an arrow in the world faces, as the screen shows it.
std::optional<engine::Vec2> ScreenDirectionOf(const engine::Node& arrow) {
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera) return std::nullopt;
    const engine::Vec3 base = ScreenPointOf(*camera, arrow.Position());
    const engine::Vec3 tip = ScreenPointOf(*camera, arrow.Position() + arrow.Forward());
    if (base.z <= 0 || tip.z <= 0) return std::nullopt;
    return StickToward({base.x, base.y}, {tip.x, tip.y});
}

std::optional<engine::Vec2> ScreenPixelOf(const engine::Node& node) {
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera) return std::nullopt;
    const engine::Vec3 at = ScreenPointOf(*camera, node.Position());
    if (at.z <= 0) return std::nullopt;
    return engine::Vec2{at.x, at.y};
}

}  // namespace

void GuidancePilot::Reset() {
    *this = GuidancePilot{};
}

void GuidancePilot::Bind(engine::Scene& scene) {
    bound_ = true;
    if (auto* player = scene.FindObjectOfType<PlayerCollectionController>(true))
        player_ = &player->GetNode();
    hand_ = scene.FindObjectOfType<PointerCanvas>(true);
    tutorial_ = scene.FindObjectOfType<TutorialBase>(true);
    groundArrow_ = scene.FindObjectOfType<PointingArrow>(true);
    border_ = scene.FindObjectOfType<ScreenBorderPointer>(true);
}

void GuidancePilot::ForgetHand() {
    handSeenFor_ = 0;
    restPixel_.reset();
    lastRest_.reset();
    restButton_ = nullptr;
    cycleLeft_ = 0;
}

std::optional<engine::Vec2> GuidancePilot::FollowHand(const engine::Node& player, float dt) {
    const PointerCanvas* canvas = hand_.Get();
    if (!canvas || !canvas->Hand().GetNode().ActiveInHierarchy()) {
        ForgetHand();
        return std::nullopt;
    }
    const std::optional<engine::Vec2> tip = PivotPixelOf(canvas->Hand().GetNode());
    if (!tip) return std::nullopt;
    // The hand bobs away to the lower right and back: where it points is the upper-left end.
    if (cycleLeft_ <= 0 || tip->x + tip->y < restCandidate_.x + restCandidate_.y)
        restCandidate_ = *tip;
    if ((cycleLeft_ -= dt) <= 0) {
        lastRest_ = restPixel_;
        if (handSeenFor_ > 0) restPixel_ = restCandidate_;
        restCandidate_ = *tip;
        cycleLeft_ = kHandLookSeconds;
        // What lies under the resting hand, asked once a bob: the question lays the UI out.
        const engine::UiSystem* ui = engine::UiSystem::Find();
        restButton_ =
            restPixel_ && ui ? dynamic_cast<engine::Button*>(ui->WidgetAt(*restPixel_)) : nullptr;
    }
    handSeenFor_ += dt;
    if (!restPixel_) return engine::Vec2{};  // looking at it
    const engine::Button* button = restButton_.Get();
    if (button && button->IsActiveAndEnabled() && button->Interactable()) {
        // Stand and watch the hand come to rest twice at the same place before tapping: while
        // the view moves, where it points moves too.
        if (tapCooldown_ > 0 || !lastRest_ || Distance(*lastRest_, *restPixel_) > kSteadyPixels)
            return engine::Vec2{};
        engine::Input::Current().PressPointer(kFinger, *restPixel_);
        fingerAt_ = restPixel_;
        ++taps_;
        engine::log::Info("guided: tapped {} where the hand points", button->GetNode().Path());
        return engine::Vec2{};
    }
    // A place in the world: walk there (unless an arrow shows the way better).
    const std::optional<engine::Vec2> at = ScreenPixelOf(player);
    if (!at) return std::nullopt;
    if (Distance(*at, *restPixel_) < kHandReachPixels) return engine::Vec2{};
    return StickToward(*at, *restPixel_);
}

std::optional<engine::Vec2> GuidancePilot::FollowArrows(const engine::Node& player) {
    if (const TutorialBase* tutorial = tutorial_.Get(); tutorial && tutorial->ArrowShown())
        return ScreenDirectionOf(*tutorial->ArrowNode());
    if (const PointingArrow* ground = groundArrow_.Get();
        ground && ground->ArrowObject().ActiveInHierarchy())
        return ScreenDirectionOf(ground->ArrowObject());
    if (const ScreenBorderPointer* border = border_.Get();
        border && border->Arrow().GetNode().ActiveInHierarchy()) {
        const std::optional<engine::Vec2> edge = PivotPixelOf(border->Arrow().GetNode());
        const std::optional<engine::Vec2> at = ScreenPixelOf(player);
        if (edge && at) return StickToward(*at, *edge);
    }
    return std::nullopt;
}

// Walls and machines stand in the way of a straight push: the player walks round them as a
// person does, towards a point a few steps off in the direction shown.
engine::Vec2 GuidancePilot::Walk(const engine::Node& player, engine::Vec2 direction, float dt) {
    if (direction == engine::Vec2{}) {
        steering_.Reset();
        return direction;
    }
    const engine::Vec3 ahead =
        player.Position() + engine::Vec3{direction.x, 0, direction.y} * kAhead;
    return steering_.Toward(player, ahead, kAheadReach, dt);
}

std::optional<engine::Vec2> GuidancePilot::Follow(engine::Scene& scene, float dt) {
    const std::optional<engine::Vec2> stick = Look(scene, dt);
    leading_ = stick.has_value();
    return stick;
}

std::optional<engine::Vec2> GuidancePilot::Look(engine::Scene& scene, float dt) {
    if (!bound_) Bind(scene);
    tapCooldown_ -= dt;
    if (fingerAt_) {  // the tap ends with the next frame
        engine::Input::Current().ReleasePointer(kFinger, *fingerAt_);
        fingerAt_.reset();
        tapCooldown_ = kTapCooldown;
        ForgetHand();
        return engine::Vec2{};
    }
    const engine::Node* player = player_.Get();
    if (!player || !player->ActiveInHierarchy()) return std::nullopt;
    const std::optional<engine::Vec2> hand = FollowHand(*player, dt);
    if (hand && *hand == engine::Vec2{}) return hand;
    std::optional<engine::Vec2> stick = FollowArrows(*player);
    if (!stick) stick = hand;
    if (stick) {
        sinceArrow_ = 0;
        return Walk(*player, *stick, dt);
    }
    // An arrow that vanished: the player is where it pointed.
    if ((sinceArrow_ += dt) < kArrivedSeconds) return engine::Vec2{};
    return std::nullopt;
}

}  // namespace game
