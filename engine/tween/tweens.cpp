/*
 * Turns calls on nodes, renderers and plain values into pooled tween records. Each creating
 * function picks a driver and its arguments, has the manager build it in a record, and wraps the
 * returned handle in a Tween or Sequence. Nothing is animated here: the manager's later updates do
 * that. The small helpers at the top hold what whole families of functions share. The functions at
 * the end work the other way, from a target's id to its live records, and they look the manager up
 * without creating one.
 */
#include "engine/tween/tweens.h"

#include "engine/render/mesh_renderer.h"
#include "engine/scene/node.h"
#include "engine/tween/material_access.h"
#include "engine/tween/node_drivers.h"
#include "engine/tween/punch_shake.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/value_driver.h"

namespace engine::tween {
namespace {

// For functions that make tweens: it creates the manager if need be, so an engine must be running.
TweenManager& Manager() {
    return TweenManager::Current();
}

// The node is passed twice: as the record's target, for its lifetime and for kill-by-target, and
// inside the access object that reads and writes the value. `axes` tells which components of `to`
// count.
Tween Vector(Node& node, NodeVector which, unsigned axes, Vec3 to, float duration) {
    return Tween(Manager().Create<ValueDriver<NodeVectorAccess>>(
        &node, -1, duration, NodeVectorAccess{&node, which, axes}, to));
}

// Serves both To and FromTo. To passes a getter and a filler `from`; FromTo passes an empty getter
// and a real `from`.
template <class T>
Tween Setter(Object& target, std::function<T()> getter, std::function<void(T)> setter, T from, T to,
             float duration) {
    // The functions are moved along, so what their captures hold is not copied again on the way
    // into the record.
    return Tween(Manager().Create<ValueDriver<SetterAccess<T>>>(
        &target, -1, duration, SetterAccess<T>{std::move(getter), std::move(setter), from}, to));
}

// `amount` is in the units of the channel: degrees for rotation, plain offsets for position and
// scale. Part -1 binds the punch to the node as a whole.
Tween Punch(Node& node, NodeChannel channel, Vec3 amount, float duration, int vibrato,
            float elasticity) {
    return Tween(Manager().Create<PunchDriver>(&node, -1, duration, node, channel, amount, vibrato,
                                               elasticity));
}

// Same binding as Punch. Strength follows the duration here, as in the public shake functions,
// while the driver takes it right after the channel.
Tween Shake(Node& node, NodeChannel channel, float duration, Vec3 strength, int vibrato,
            float randomness, bool fadeOut) {
    return Tween(Manager().Create<ShakeDriver>(&node, -1, duration, node, channel, strength,
                                               vibrato, randomness, fadeOut));
}

// Records keep the part as an int in which -1 means the whole object. Material indices count from
// 0, so an ordinary index does not meet that value.
int Part(std::size_t index) {
    return static_cast<int>(index);
}

}  // namespace

Tween Move(Node& node, Vec3 to, float duration) {
    return Vector(node, NodeVector::Position, kAllAxes, to, duration);
}
// The zeros only fill the vector: with kAxisX, a call with x = 3 passes {3, 0, 0} and leaves y and
// z alone rather than moving them to 0.
Tween MoveX(Node& node, float x, float duration) {
    return Vector(node, NodeVector::Position, kAxisX, {x, 0, 0}, duration);
}
Tween MoveY(Node& node, float y, float duration) {
    return Vector(node, NodeVector::Position, kAxisY, {0, y, 0}, duration);
}
Tween MoveZ(Node& node, float z, float duration) {
    return Vector(node, NodeVector::Position, kAxisZ, {0, 0, z}, duration);
}
// Differs from Move only in the vector it names, so the target is read in the parent's space.
Tween LocalMove(Node& node, Vec3 to, float duration) {
    return Vector(node, NodeVector::LocalPosition, kAllAxes, to, duration);
}
Tween LocalMoveX(Node& node, float x, float duration) {
    return Vector(node, NodeVector::LocalPosition, kAxisX, {x, 0, 0}, duration);
}
Tween LocalMoveY(Node& node, float y, float duration) {
    return Vector(node, NodeVector::LocalPosition, kAxisY, {0, y, 0}, duration);
}
Tween LocalMoveZ(Node& node, float z, float duration) {
    return Vector(node, NodeVector::LocalPosition, kAxisZ, {0, 0, z}, duration);
}

// The bare `false` selects world space; LocalJump passes `true` in the same place.
Tween Jump(Node& node, Vec3 to, float height, int jumps, float duration) {
    return Tween(Manager().Create<JumpDriver>(&node, -1, duration, node, false, to, height, jumps));
}
Tween LocalJump(Node& node, Vec3 to, float height, int jumps, float duration) {
    return Tween(Manager().Create<JumpDriver>(&node, -1, duration, node, true, to, height, jumps));
}

// Built in two steps. The driver must fit the record's fixed storage, so it gets only the number
// of segments, and the segments themselves go into the record's scratch buffers, which keep their
// capacity when the record is reused.
Tween Path(Node& node, std::span<const BezierSegment> segments, float duration, PathSpace space,
           int resolution) {
    const detail::Handle handle =
        Manager().Create<PathDriver>(&node, -1, duration, node, space, segments.size(), resolution);
    // Resolve cannot give null here, as the handle was made just above and nothing has ended it.
    // The segments have to be stored before the first update runs the driver.
    PathDriver::StoreSegments(segments, Manager().Resolve(handle)->scratch);
    return Tween(handle);
}
Tween Path(Node& node, const BezierSegment& segment, float duration, PathSpace space,
           int resolution) {
    // Views the one segment as a span of length 1, so both forms share the same setup.
    return Path(node, std::span<const BezierSegment>(&segment, 1), duration, space, resolution);
}

// As with Jump, the bool is `false` for world space and `true` for the parent's space.
Tween Rotate(Node& node, Vec3 euler, float duration, RotateMode mode) {
    return Tween(Manager().Create<RotateDriver>(&node, -1, duration, node, false, euler, mode));
}
Tween LocalRotate(Node& node, Vec3 euler, float duration, RotateMode mode) {
    return Tween(Manager().Create<RotateDriver>(&node, -1, duration, node, true, euler, mode));
}
// A quaternion names an orientation and cannot express extra full turns, so there is no RotateMode
// to pass.
Tween RotateQuaternion(Node& node, Quat to, float duration) {
    return Tween(Manager().Create<RotateDriver>(&node, -1, duration, node, false, to));
}
Tween LocalRotateQuaternion(Node& node, Quat to, float duration) {
    return Tween(Manager().Create<RotateDriver>(&node, -1, duration, node, true, to));
}

Tween Scale(Node& node, Vec3 to, float duration) {
    return Vector(node, NodeVector::LocalScale, kAllAxes, to, duration);
}
// Uniform scale: 2 becomes {2, 2, 2}, and all three axes are driven.
Tween Scale(Node& node, float to, float duration) {
    return Vector(node, NodeVector::LocalScale, kAllAxes, {to, to, to}, duration);
}
// The zeros are filler here too; the mask keeps them from flattening the node on y and z.
Tween ScaleX(Node& node, float x, float duration) {
    return Vector(node, NodeVector::LocalScale, kAxisX, {x, 0, 0}, duration);
}
Tween ScaleY(Node& node, float y, float duration) {
    return Vector(node, NodeVector::LocalScale, kAxisY, {0, y, 0}, duration);
}
Tween ScaleZ(Node& node, float z, float duration) {
    return Vector(node, NodeVector::LocalScale, kAxisZ, {0, 0, z}, duration);
}

// The three punches differ only in the channel, and each of them works on local values even though
// the name does not say so.
Tween PunchPosition(Node& node, Vec3 amount, float duration, int vibrato, float elasticity) {
    return Punch(node, NodeChannel::LocalPosition, amount, duration, vibrato, elasticity);
}
Tween PunchRotation(Node& node, Vec3 degrees, float duration, int vibrato, float elasticity) {
    return Punch(node, NodeChannel::LocalRotation, degrees, duration, vibrato, elasticity);
}
Tween PunchScale(Node& node, Vec3 amount, float duration, int vibrato, float elasticity) {
    return Punch(node, NodeChannel::LocalScale, amount, duration, vibrato, elasticity);
}
// The shakes follow the same pattern as the punches, with one channel each.
Tween ShakePosition(Node& node, float duration, Vec3 strength, int vibrato, float randomness,
                    bool fadeOut) {
    return Shake(node, NodeChannel::LocalPosition, duration, strength, vibrato, randomness,
                 fadeOut);
}
Tween ShakeRotation(Node& node, float duration, Vec3 degrees, int vibrato, float randomness,
                    bool fadeOut) {
    return Shake(node, NodeChannel::LocalRotation, duration, degrees, vibrato, randomness, fadeOut);
}
Tween ShakeScale(Node& node, float duration, Vec3 strength, int vibrato, float randomness,
                 bool fadeOut) {
    return Shake(node, NodeChannel::LocalScale, duration, strength, vibrato, randomness, fadeOut);
}

// The target is the renderer, not its node, and the part is the material index. Kill with a
// renderer and an index can therefore end this tween and leave those of other materials running.
Tween Fade(MeshRenderer& renderer, std::size_t index, float alpha, float duration) {
    return Tween(Manager().Create<ValueDriver<MaterialAlphaAccess>>(
        &renderer, Part(index), duration,
        MaterialAlphaAccess{&renderer, index, std::string(material_props::kBaseColor)}, alpha));
}
// The property name is copied into a string because the tween outlives this call, while a
// string_view may point at text that does not.
Tween ChangeColor(MeshRenderer& renderer, std::size_t index, Color to, float duration,
                  std::string_view property) {
    return Tween(Manager().Create<ValueDriver<MaterialColorAccess>>(
        &renderer, Part(index), duration,
        MaterialColorAccess{&renderer, index, std::string(property)}, to));
}
// Bound like ChangeColor, so killing by renderer and index ends float and colour tweens of that
// material alike.
Tween MaterialFloat(MeshRenderer& renderer, std::size_t index, std::string_view property, float to,
                    float duration) {
    return Tween(Manager().Create<ValueDriver<MaterialFloatAccess>>(
        &renderer, Part(index), duration,
        MaterialFloatAccess{&renderer, index, std::string(property)}, to));
}

// The `{}` stands in for the start value, which the getter supplies in this form.
Tween To(Object& target, std::function<float()> getter, std::function<void(float)> setter, float to,
         float duration) {
    return Setter<float>(target, std::move(getter), std::move(setter), {}, to, duration);
}
Tween To(Object& target, std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 to,
         float duration) {
    return Setter<Vec2>(target, std::move(getter), std::move(setter), {}, to, duration);
}
Tween To(Object& target, std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 to,
         float duration) {
    return Setter<Vec3>(target, std::move(getter), std::move(setter), {}, to, duration);
}
Tween To(Object& target, std::function<Color()> getter, std::function<void(Color)> setter, Color to,
         float duration) {
    return Setter<Color>(target, std::move(getter), std::move(setter), {}, to, duration);
}
// Here the `{}` is the empty getter, and `from` is the start value.
Tween FromTo(Object& target, float from, float to, float duration,
             std::function<void(float)> setter) {
    return Setter<float>(target, {}, std::move(setter), from, to, duration);
}
Tween FromTo(Object& target, Vec2 from, Vec2 to, float duration, std::function<void(Vec2)> setter) {
    return Setter<Vec2>(target, {}, std::move(setter), from, to, duration);
}
Tween FromTo(Object& target, Vec3 from, Vec3 to, float duration, std::function<void(Vec3)> setter) {
    return Setter<Vec3>(target, {}, std::move(setter), from, to, duration);
}
Tween FromTo(Object& target, Color from, Color to, float duration,
             std::function<void(Color)> setter) {
    return Setter<Color>(target, {}, std::move(setter), from, to, duration);
}

// The new record has no driver, no target and a duration of 0; it grows as children are added.
// Without a target of its own, it needs a link to be tied to an object.
Sequence NewSequence() {
    return Sequence(Manager().CreateSequence());
}

Sequence DelayedCall(float seconds, std::function<void()> callback) {
    Sequence sequence = NewSequence();
    // The order matters: with 2 seconds, the interval first makes the sequence 2 long, then the
    // callback goes at its end. The other way round it would be due at time 0.
    sequence.AppendInterval(seconds).AppendCallback(std::move(callback));
    return sequence;
}

// Without a manager there are no tweens to end, so the answer is 0 and no manager is created just
// to find that out. Part -1 matches whatever part a tween has.
int Kill(const Object& target, bool complete) {
    TweenManager* manager = TweenManager::Find();
    return manager ? manager->KillTarget(target.Id(), -1, complete) : 0;
}

// Narrower than the form above: only tweens made for this material index match.
int Kill(const MeshRenderer& renderer, std::size_t index, bool complete) {
    TweenManager* manager = TweenManager::Find();
    return manager ? manager->KillTarget(renderer.Id(), Part(index), complete) : 0;
}

// Unlike Kill, this leaves alone tweens that loop forever, since they have no end to jump to.
int Complete(const Object& target) {
    TweenManager* manager = TweenManager::Find();
    return manager ? manager->CompleteTarget(target.Id(), -1) : 0;
}

// A missing manager counts as no tweens, so this can be asked at any time, even with no engine
// running.
bool IsTweening(const Object& target) {
    TweenManager* manager = TweenManager::Find();
    return manager && manager->IsTweening(target.Id(), -1);
}

// Does nothing when there is no manager, which makes it usable during shutdown.
void KillAll(bool complete) {
    if (TweenManager* manager = TweenManager::Find()) manager->KillAll(complete);
}

}  // namespace engine::tween
