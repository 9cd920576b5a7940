#pragma once
// A virtual camera: a place the real camera can be. The camera brain (camera_brain.h) shows the
// enabled virtual camera of highest priority and blends to another when it takes over; raising
// or lowering priorities, or enabling and disabling virtual cameras, is how a game switches.
//
// Without a follow target the virtual camera stays where its node is; with one it keeps
// `_followOffset` from it (in world axes, or in the target's own axes with "Target"), easing
// after it over `_damping` seconds when set. With a look-at target it turns to face that target
// (plus `_lookAtOffset`); otherwise it keeps its node's rotation. The virtual camera moves its
// own node, so its pose can be seen in the scene.

#include "engine/base/math.h"
#include "engine/reflect/fields.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace engine {

class Node;

enum class OffsetSpace { World, Target };

template <>
struct EnumTraits<OffsetSpace> {
    static constexpr std::string_view kName = "OffsetSpace";
    static constexpr EnumEntry<OffsetSpace> kEntries[] = {{OffsetSpace::World, "World"},
                                                          {OffsetSpace::Target, "Target"}};
};

struct CameraPose {
    Vec3 position;
    Quat rotation;
    float fieldOfView = 50;
};

class VirtualCamera : public Component {
    ENGINE_COMPONENT(VirtualCamera)
public:
    template <class F>
    static void Reflect(F& f) {
        f.Add("_priority", &VirtualCamera::_priority, 10);
        f.Add("_follow", &VirtualCamera::_follow).Optional();
        f.Add("_lookAt", &VirtualCamera::_lookAt).Optional();
        f.Add("_followOffset", &VirtualCamera::_followOffset, Vec3{0, 6, -8});
        f.Add("_offsetSpace", &VirtualCamera::_offsetSpace, OffsetSpace::World);
        f.Add("_lookAtOffset", &VirtualCamera::_lookAtOffset, Vec3{});
        f.Add("_fieldOfView", &VirtualCamera::_fieldOfView, 50.0f);
        f.Add("_damping", &VirtualCamera::_damping, 0.0f);
    }

    int Priority() const { return _priority; }
    void SetPriority(int priority);
    Node* Follow() const { return follow_.Get(); }
    void SetFollow(Node* target);
    Node* LookAt() const { return lookAt_.Get(); }
    void SetLookAt(Node* target);
    Vec3 FollowOffset() const { return _followOffset; }
    void SetFollowOffset(Vec3 offset) { _followOffset = offset; }
    float FieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float degrees) { _fieldOfView = degrees; }
    // Whether the brain shows this camera now (blending into it counts).
    bool IsLive() const;

    // Where it is, as of the last late update.
    const CameraPose& Pose() const { return pose_; }
    // Follows and aims; the brain calls it every late update. `snap` skips the damping.
    void UpdatePose(float dt, bool snap);
    // Orders cameras of equal priority: the one enabled or raised last wins.
    std::uint64_t ActivationOrder() const { return activation_; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    int _priority;
    Node* _follow = nullptr;
    Node* _lookAt = nullptr;
    Vec3 _followOffset;
    OffsetSpace _offsetSpace;
    Vec3 _lookAtOffset;
    float _fieldOfView;
    float _damping;

    Weak<Node> follow_;
    Weak<Node> lookAt_;
    CameraPose pose_;
    bool posed_ = false;
    // The last look-at direction and the rotation it gave: most cameras look at a still target
    // from a still place, frame after frame.
    Vec3 lookedAlong_{};
    Quat look_ = Quat::Identity();
    std::uint64_t activation_ = 0;
};

}  // namespace engine
