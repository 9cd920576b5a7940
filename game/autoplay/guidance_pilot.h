#pragma once
// The pilot as a new player who knows nothing of the game (--guided): it goes where the screen
// shows and presses what the screen points at, and reads nothing else of the game's guidance.
// Each frame, in this order:
//   - the hand on the screen, once it has bobbed a full cycle: the place it comes to rest is
//     where it points; a button there is tapped with a finger (press, then release the next
//     frame) once the hand rests twice at the same place, the player standing still to watch;
//     anything else there (a place in the world) is walked to;
//   - the arrow under the player (the tutorial's, else the ground arrow of the building or
//     the shop): the stick is pushed along its direction as the screen shows it;
//   - the marker at the screen's edge: the stick is pushed from the screen's middle towards it.
// When a followed arrow vanishes the player has arrived: it stands there a while, as a
// player waits to see what happens next. With nothing shown for longer, Follow says so and the
// rest of the pilot carries on as it does for any player. The stick on this camera moves the
// player as the screen shows (right is right, up is away); walls in the way are walked round.
//
// The guidance devices are looked up once per scene and held by weak handles.

#include <optional>

#include "engine/base/math.h"
#include "engine/scene/object.h"
#include "game/autoplay/pilot_steering.h"

namespace engine {
class Button;
class Node;
class Scene;
class UiRect;
}  // namespace engine

namespace game {

class PointerCanvas;
class PointingArrow;
class ScreenBorderPointer;
class TutorialBase;

class GuidancePilot {
public:
    static constexpr int kFinger = 9;
    // The hand's bob takes a second: its resting place is known after one.
    static constexpr float kHandLookSeconds = 1.0f;
    // After a tap the screen changes; look again before the next.
    static constexpr float kTapCooldown = 0.6f;
    // How long a player stands where an arrow vanished before looking for work on its own.
    static constexpr float kArrivedSeconds = 6.0f;

    // The stick that follows what the screen shows (zero: stand still, a finger is busy); none
    // when the screen shows nothing to follow.
    std::optional<engine::Vec2> Follow(engine::Scene& scene, float dt);
    void Reset();
    // Buttons tapped because the hand pointed at them, for logs and tests.
    int Taps() const { return taps_; }
    // Whether the last Follow found something on screen to follow.
    bool Leading() const { return leading_; }

private:
    void Bind(engine::Scene& scene);
    std::optional<engine::Vec2> Look(engine::Scene& scene, float dt);
    // The hand's cue: a tap (zero stick), a walk towards it, or none.
    std::optional<engine::Vec2> FollowHand(const engine::Node& player, float dt);
    std::optional<engine::Vec2> FollowArrows(const engine::Node& player);
    engine::Vec2 Walk(const engine::Node& player, engine::Vec2 direction, float dt);
    void ForgetHand();

    bool bound_ = false;
    engine::Weak<engine::Node> player_;
    engine::Weak<PointerCanvas> hand_;
    engine::Weak<TutorialBase> tutorial_;
    engine::Weak<PointingArrow> groundArrow_;
    engine::Weak<ScreenBorderPointer> border_;

    float handSeenFor_ = 0;
    engine::Vec2 restCandidate_{};
    std::optional<engine::Vec2> restPixel_;
    std::optional<engine::Vec2> lastRest_;  // the cycle before
    engine::Weak<engine::Button> restButton_;
    float cycleLeft_ = 0;
    std::optional<engine::Vec2> fingerAt_;
    float tapCooldown_ = 0;
    float sinceArrow_ = kArrivedSeconds;
    int taps_ = 0;
    bool leading_ = false;
    PilotSteering steering_{PilotSteering::Push::Straight};
};

}  // namespace game
