#pragma once
// Drivers of node transforms: moves and scales (whole vector or single axes), rotations, jumps.

#include "engine/scene/node.h"
#include "engine/tween/driver.h"
#include "engine/tween/tween_types.h"

namespace engine::tween {

enum class NodeVector { Position, LocalPosition, LocalScale };

// Bits of the axes a vector tween changes.
inline constexpr unsigned kAxisX = 1, kAxisY = 2, kAxisZ = 4, kAllAxes = 7;

struct NodeVectorAccess {
    using Value = Vec3;
    Node* node;
    NodeVector which;
    unsigned axes = kAllAxes;

    Vec3 Get() const;
    void Set(Vec3 value) const;
    // Only the chosen axes move; a relative end moves them by that much.
    Vec3 Resolve(Vec3 start, Vec3 end, bool relative) const;
};

// To Euler angles (or a quaternion) in world or local space.
class RotateDriver final : public Driver {
public:
    RotateDriver(Node& node, bool local, Vec3 eulerDegrees, RotateMode mode);
    RotateDriver(Node& node, bool local, Quat target);
    void Begin(bool relative, DriverScratch& scratch) override;
    void Apply(const Progress& p, DriverScratch& scratch) override;

private:
    Quat Read() const;
    void Write(Quat q) const;

    Node* node_;
    bool local_;
    bool byQuaternion_;
    RotateMode mode_;
    Vec3 euler_;
    Quat target_;
    bool eulerPath_ = false;  // interpolate Euler angles (full turns) instead of orientations
    Vec3 startEuler_{}, endEuler_{};
    Quat start_{}, end_{};
};

// Arcs to an end point: `jumps` hops of `height` above the straight line from start to end.
// The ground track follows the ease; the hops follow time, so every hop is a fair parabola.
class JumpDriver final : public Driver {
public:
    JumpDriver(Node& node, bool local, Vec3 end, float height, int jumps);
    void Begin(bool relative, DriverScratch& scratch) override;
    void Apply(const Progress& p, DriverScratch& scratch) override;

private:
    Node* node_;
    bool local_;
    Vec3 endArg_;
    float height_;
    int jumps_;
    Vec3 start_{}, end_{};
};

}  // namespace engine::tween
