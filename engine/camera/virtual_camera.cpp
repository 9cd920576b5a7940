/*
 * Computes a camera's pose from its follow and look-at targets and moves its own node to match;
 * the brain calls UpdatePose and then reads the stored pose. Targets are read through weak
 * references, so once one is destroyed the node simply keeps its position or rotation.
 */
#include "engine/camera/virtual_camera.h"

#include <cmath>
#include <cstring>

#include "engine/camera/camera_brain.h"
#include "engine/reflect/component_registry.h"
#include "engine/runtime/engine.h"
#include "engine/scene/node.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(VirtualCamera)

void VirtualCamera::OnCreate() {
    follow_ = Weak<Node>(_follow);
    lookAt_ = Weak<Node>(_lookAt);
}

void VirtualCamera::OnEnable() {
    CameraBrain& brain = Engine::Current().GetService<CameraBrain>();
    activation_ = brain.NextActivation();
    // Damping needs an earlier pose to ease from; clearing this makes the first update after
    // enabling jump straight to the wanted position.
    posed_ = false;
    brain.Register(*this);
}

void VirtualCamera::OnDisable() {
    Engine::Current().GetService<CameraBrain>().Unregister(*this);
}

// The comparison needs the old priority, so the assignment comes last: going from 10 to 5 keeps
// the activation number, 10 to 10 draws a new one.
void VirtualCamera::SetPriority(int priority) {
    // Raising (or re-asserting) a priority makes this the newest of its rank.
    if (priority >= _priority && Engine::HasCurrent())
        activation_ = Engine::Current().GetService<CameraBrain>().NextActivation();
    _priority = priority;
}

void VirtualCamera::SetFollow(Node* target) {
    _follow = target;
    follow_ = Weak<Node>(target);
}

void VirtualCamera::SetLookAt(Node* target) {
    _lookAt = target;
    lookAt_ = Weak<Node>(target);
}

bool VirtualCamera::IsLive() const {
    if (!Engine::HasCurrent()) return false;
    const CameraBrain* brain = Engine::Current().FindService<CameraBrain>();
    return brain && brain->ActiveCamera() == this;
}

void VirtualCamera::UpdatePose(float dt, bool snap) {
    Node& self = GetNode();
    Vec3 position = self.Position();
    if (const Node* target = follow_.Get()) {
        const Vec3 offset = _offsetSpace == OffsetSpace::Target ? target->Rotation() * _followOffset
                                                                : _followOffset;
        const Vec3 wanted = target->Position() + offset;
        // Damping replaces this with a partial step from the last pose: with _damping 0.5 and dt
        // 0.5 the factor is 1 - e^-1, about 0.63 of the remaining way.
        position = wanted;
        // Exponential easing: the same feel at any frame rate.
        if (_damping > 0 && posed_ && !snap)
            position = Lerp(pose_.position, wanted, 1.0f - std::exp(-dt / _damping));
        self.SetPosition(position);
    }
    Quat rotation = self.Rotation();
    if (const Node* target = lookAt_.Get()) {
        // Aims from the position just computed, so following has to come first.
        const Vec3 direction = target->Position() + _lookAtOffset - position;
        if (Length(direction) > 1e-5f) {
            // The zero vector lookedAlong_ starts with cannot match here, because the length test
            // has already turned such directions away.
            if (std::memcmp(&direction, &lookedAlong_, sizeof direction) != 0) {
                lookedAlong_ = direction;
                look_ = Quat::LookRotation(direction);
            }
            rotation = look_;
            self.SetRotation(rotation);
        }
    }
    pose_ = {position, rotation, _fieldOfView};
    posed_ = true;
}

}  // namespace engine
