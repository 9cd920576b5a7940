#pragma once
// Punches and shakes of a node's local position, rotation (Euler degrees) or scale. Both end
// exactly where they started.
//
// Punch: the value swings out by `amount`, back past the start by up to `elasticity` (0..1) of
// the swing, and out again, `vibrato` swings in all (at least one), each smaller than the last.
// Shake: `vibrato` jolts (at least one) of `strength` in random directions; each new direction
// turns away from the opposite of the last by at most `randomness` degrees (0: straight back and
// forth). With `fadeOut` the jolts shrink to nothing. Directions come from Random::Global() when
// the shake starts, so a seeded run shakes the same way every time.
//
// Both follow the tween's ease through their swings.

#include "engine/scene/node.h"
#include "engine/tween/driver.h"

namespace engine::tween {

enum class NodeChannel { LocalPosition, LocalRotation, LocalScale };

// The punch curve: 0 at both ends, 1 at the first swing.
float PunchCurve(float t, int vibrato, float elasticity);

class PunchDriver final : public Driver {
public:
    PunchDriver(Node& node, NodeChannel channel, Vec3 amount, int vibrato, float elasticity);
    void Begin(bool relative, DriverScratch& scratch) override;
    void Apply(const Progress& p, DriverScratch& scratch) override;

private:
    Node* node_;
    NodeChannel channel_;
    Vec3 amount_;
    int vibrato_;
    float elasticity_;
    Vec3 start_{};
    Quat startRotation_{};
};

class ShakeDriver final : public Driver {
public:
    ShakeDriver(Node& node, NodeChannel channel, Vec3 strength, int vibrato, float randomness,
                bool fadeOut);
    void Begin(bool relative, DriverScratch& scratch) override;
    void Apply(const Progress& p, DriverScratch& scratch) override;

private:
    Node* node_;
    NodeChannel channel_;
    Vec3 strength_;
    int vibrato_;
    float randomness_;
    bool fadeOut_;
    Vec3 start_{};
    Quat startRotation_{};
};

}  // namespace engine::tween
