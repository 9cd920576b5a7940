/*
 * Turns cubic segments into a polyline with running lengths, then places a node on it by distance
 * travelled. StoreSegments must fill the scratch first, Begin appends the samples, and Apply reads
 * them. With 2 segments at resolution 10, points holds 6 segment points followed by 21 samples,
 * and lengths holds 21 entries, one per sample.
 */
#include "engine/tween/bezier_path.h"

#include <algorithm>

#include "engine/tween/value_driver.h"

namespace engine::tween {

Vec3 BezierPoint(Vec3 start, const BezierSegment& s, float t) {
    const float u = 1.0f - t;
    return start * (u * u * u) + s.control1 * (3.0f * u * u * t) + s.control2 * (3.0f * u * t * t) +
           s.end * (t * t * t);
}

PathDriver::PathDriver(Node& node, PathSpace space, std::size_t segments, int resolution)
    : node_(&node), space_(space), segments_(segments), resolution_(std::max(1, resolution)) {}

void PathDriver::StoreSegments(std::span<const BezierSegment> segments, DriverScratch& scratch) {
    scratch.points.clear();
    for (const BezierSegment& s : segments) {
        scratch.points.push_back(s.control1);
        scratch.points.push_back(s.control2);
        scratch.points.push_back(s.end);
    }
}

void PathDriver::Begin(bool relative, DriverScratch& scratch) {
    auto& points = scratch.points;
    auto& lengths = scratch.lengths;
    const Vec3 start = space_ == PathSpace::Local ? node_->LocalPosition() : node_->Position();
    if (relative)
        for (std::size_t i = 0; i < segments_ * 3; ++i) points[i] += start;
    // Drops samples left by an earlier Begin, so the new ones again start right after the segment
    // points.
    points.resize(segments_ * 3);
    points.push_back(start);
    lengths.assign(1, 0.0f);
    Vec3 from = start;
    for (std::size_t s = 0; s < segments_; ++s) {
        // Copied by value, since the push_back below may reallocate points.
        const BezierSegment segment{points[s * 3], points[s * 3 + 1], points[s * 3 + 2]};
        for (int j = 1; j <= resolution_; ++j) {
            const Vec3 p =
                j == resolution_
                    ? segment.end
                    : BezierPoint(from, segment,
                                  static_cast<float>(j) / static_cast<float>(resolution_));
            lengths.push_back(lengths.back() + Distance(points.back(), p));
            points.push_back(p);
        }
        from = segment.end;
    }
}

void PathDriver::Apply(const Progress& p, DriverScratch& scratch) {
    const std::span<const Vec3> samples(scratch.points.data() + segments_ * 3,
                                        scratch.points.size() - segments_ * 3);
    const auto& lengths = scratch.lengths;
    Vec3 position = samples.back();
    const float total = lengths.back();
    // An eased progress of exactly 1 keeps the last sample, free of rounding; a path of zero
    // length has nothing to interpolate.
    if (p.eased != 1.0f && total > 0.0f && samples.size() > 1) {
        // The sample pair around the distance travelled; beyond the ends, the end pieces extend.
        const float d = p.eased * total;
        // The first and last lengths are left out of the search, so k always has a sample before
        // it. With lengths 0, 2, 6 and eased 0.5, d is 3, k is 2 and f is 0.25; with eased 1.1, d
        // is 6.6 and f is 1.15, past the end.
        const auto it = std::lower_bound(lengths.begin() + 1, lengths.end() - 1, d);
        const auto k = static_cast<std::size_t>(it - lengths.begin());
        const float piece = lengths[k] - lengths[k - 1];
        // Coinciding samples give a piece of zero length, which must not be divided by.
        const float f = piece > 0.0f ? (d - lengths[k - 1]) / piece : 1.0f;
        position = detail::Along(samples[k - 1], samples[k], f);
    }
    if (space_ == PathSpace::Local)
        node_->SetLocalPosition(position);
    else
        node_->SetPosition(position);
}

}  // namespace engine::tween
