#pragma once
// The tween library: tweens of nodes, materials and any value, sequences, and kill-by-target.
//
//   using namespace engine::tween;
//   Move(node, {0, 2, 0}, 0.5f).SetEase(Ease::OutBack).OnComplete([this] { Landed(); });
//   PunchScale(panel, {0.1f, 0.1f, 0.1f}, 0.3f, 0, 1);
//   Kill(panel);                       // every tween of the panel, where they stand
//   Kill(part, true);                  // ... or jumped to their ends, OnComplete called
//
// Every tween is bound to what it animates: destroying the node (or renderer, or object) ends
// its tweens quietly, without callbacks. Durations are in seconds of game time unless
// SetRealTime() is set; the ease is OutQuad unless SetEase() says otherwise; angles are degrees.

#include <cstddef>
#include <functional>
#include <span>
#include <string_view>

#include "engine/render/material.h"
#include "engine/tween/bezier_path.h"
#include "engine/tween/tween.h"

namespace engine {
class MeshRenderer;
class Node;
class Object;
}  // namespace engine

namespace engine::tween {

// Moves, in world space or in the parent's space (Local...); the per-axis forms leave the other
// axes free for other tweens or code.
Tween Move(Node& node, Vec3 to, float duration);
Tween MoveX(Node& node, float x, float duration);
Tween MoveY(Node& node, float y, float duration);
Tween MoveZ(Node& node, float z, float duration);
Tween LocalMove(Node& node, Vec3 to, float duration);
Tween LocalMoveX(Node& node, float x, float duration);
Tween LocalMoveY(Node& node, float y, float duration);
Tween LocalMoveZ(Node& node, float z, float duration);
// `jumps` hops of `height` on the way to `to`.
Tween Jump(Node& node, Vec3 to, float height, int jumps, float duration);
Tween LocalJump(Node& node, Vec3 to, float height, int jumps, float duration);
// Cubic Bézier segments from the node's position when the tween starts (bezier_path.h).
Tween Path(Node& node, std::span<const BezierSegment> segments, float duration,
           PathSpace space = PathSpace::World, int resolution = 10);
Tween Path(Node& node, const BezierSegment& segment, float duration,
           PathSpace space = PathSpace::World, int resolution = 10);

// Rotations to Euler angles (degrees) or to a quaternion; with SetRelative() the angles are
// added to the current ones, full turns included.
Tween Rotate(Node& node, Vec3 euler, float duration, RotateMode mode = RotateMode::Shortest);
Tween LocalRotate(Node& node, Vec3 euler, float duration, RotateMode mode = RotateMode::Shortest);
Tween RotateQuaternion(Node& node, Quat to, float duration);
Tween LocalRotateQuaternion(Node& node, Quat to, float duration);

// Local scale.
Tween Scale(Node& node, Vec3 to, float duration);
Tween Scale(Node& node, float to, float duration);
Tween ScaleX(Node& node, float x, float duration);
Tween ScaleY(Node& node, float y, float duration);
Tween ScaleZ(Node& node, float z, float duration);

// Punches and shakes of local position, rotation and scale (punch_shake.h).
Tween PunchPosition(Node& node, Vec3 amount, float duration, int vibrato = 10,
                    float elasticity = 1);
Tween PunchRotation(Node& node, Vec3 degrees, float duration, int vibrato = 10,
                    float elasticity = 1);
Tween PunchScale(Node& node, Vec3 amount, float duration, int vibrato = 10, float elasticity = 1);
Tween ShakePosition(Node& node, float duration, Vec3 strength, int vibrato = 10,
                    float randomness = 90, bool fadeOut = true);
Tween ShakeRotation(Node& node, float duration, Vec3 degrees, int vibrato = 10,
                    float randomness = 90, bool fadeOut = true);
Tween ShakeScale(Node& node, float duration, Vec3 strength, int vibrato = 10, float randomness = 90,
                 bool fadeOut = true);

// Material `index` of a renderer: the alpha of "_BaseColor", a colour property, a float property.
Tween Fade(MeshRenderer& renderer, std::size_t index, float alpha, float duration);
Tween ChangeColor(MeshRenderer& renderer, std::size_t index, Color to, float duration,
                  std::string_view property = material_props::kBaseColor);
Tween MaterialFloat(MeshRenderer& renderer, std::size_t index, std::string_view property, float to,
                    float duration);

// Any value through a getter and a setter, bound to `target` (a UI element, a component...).
Tween To(Object& target, std::function<float()> getter, std::function<void(float)> setter, float to,
         float duration);
Tween To(Object& target, std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 to,
         float duration);
Tween To(Object& target, std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 to,
         float duration);
Tween To(Object& target, std::function<Color()> getter, std::function<void(Color)> setter, Color to,
         float duration);
// The same from a given start value.
Tween FromTo(Object& target, float from, float to, float duration,
             std::function<void(float)> setter);
Tween FromTo(Object& target, Vec2 from, Vec2 to, float duration, std::function<void(Vec2)> setter);
Tween FromTo(Object& target, Vec3 from, Vec3 to, float duration, std::function<void(Vec3)> setter);
Tween FromTo(Object& target, Color from, Color to, float duration,
             std::function<void(Color)> setter);

Sequence NewSequence();
// Calls `callback` after `seconds`: a sequence of an interval and the callback. Bind it with
// SetLink so that it is dropped with its owner.
Sequence DelayedCall(float seconds, std::function<void()> callback);

// Tweens by target: a node, a renderer (all its materials), any linked object; or one material.
// Returns how many tweens were ended.
int Kill(const Object& target, bool complete = false);
int Kill(const MeshRenderer& renderer, std::size_t index, bool complete = false);
int Complete(const Object& target);
bool IsTweening(const Object& target);
void KillAll(bool complete = false);

}  // namespace engine::tween
