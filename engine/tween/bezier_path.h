#pragma once
// Cubic Bézier paths. A path starts where the node is when the tween starts and runs through
// segments, each bending toward two control points on its way to its end point. Each segment is
// sampled at `resolution` points and the node moves along the samples at an even speed, eased.
// The last sample is the end point itself, so the path finishes exactly there.

#include <span>

#include "engine/scene/node.h"
#include "engine/tween/driver.h"
#include "engine/tween/tween_types.h"

namespace engine::tween {

struct BezierSegment {
    Vec3 control1;
    Vec3 control2;
    Vec3 end;
};

Vec3 BezierPoint(Vec3 start, const BezierSegment& segment, float t);

// The driver keeps its segments in the tween's scratch points (three per segment), followed by
// the samples once it has started.
class PathDriver final : public Driver {
public:
    PathDriver(Node& node, PathSpace space, std::size_t segments, int resolution);
    static void StoreSegments(std::span<const BezierSegment> segments, DriverScratch& scratch);

    void Begin(bool relative, DriverScratch& scratch) override;
    void Apply(const Progress& p, DriverScratch& scratch) override;

private:
    Node* node_;
    PathSpace space_;
    std::size_t segments_;
    int resolution_;
};

}  // namespace engine::tween
