/*
 * Answers ray queries through Bullet's rayTest. Both entry points check the ray, bring the Bullet
 * side up to date with the nodes, then let a RayCollector filter objects and record hits. One
 * collector class serves both: without an output vector it shortens the ray to the nearest hit so
 * far, with one it keeps the full length and gathers one hit per collider, sorted afterwards.
 */
#include <algorithm>

#include "engine/physics/bullet_world.h"
#include "engine/scene/node.h"

namespace engine {

using namespace physics_detail;  // NOLINT(google-build-using-namespace)

namespace {

// Rays longer than this are cut short; nothing in a level is that far away.
constexpr float kMaxRayLength = 1e5f;

// Picks up the hits a query wants: by layer and trigger flag, and either the nearest or the
// nearest per collider.
class RayCollector final : public btCollisionWorld::RayResultCallback {
public:
    RayCollector(Vec3 origin, Vec3 direction, float length, int layerMask, bool hitTriggers,
                 std::vector<RaycastHit>* all)
        : origin_(origin),
          direction_(direction),
          length_(length),
          layerMask_(static_cast<unsigned>(layerMask)),
          hitTriggers_(hitTriggers),
          all_(all) {}

    // Runs before the exact shape test. Child 0 can speak for a whole body, because its compound
    // holds just the colliders of the body's own node, which share one layer. With mask 8, layer 3
    // passes (8 >> 3 is 1); layers outside 0..31 would make the shift undefined.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto& object = *static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (!object.hasContactResponse() && !hitTriggers_) return false;
        const Collider* collider = ColliderOf(object, 0);
        if (!collider) return false;
        const int layer = collider->GetNode().Layer();
        return layer >= 0 && layer < 32 && ((layerMask_ >> layer) & 1u) != 0;
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result,
                             bool normalInWorldSpace) override {
        const btCollisionObject& object = *result.m_collisionObject;
        const bool body = static_cast<RecordKind>(object.getUserIndex()) == RecordKind::Body;
        // For a compound, Bullet reports the index of the child that was hit in m_triangleIndex.
        const int child =
            body && result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : 0;
        Collider* collider = ColliderOf(object, child);
        if (!collider) return m_closestHitFraction;
        const btVector3 normal =
            normalInWorldSpace ? result.m_hitNormalLocal
                               : object.getWorldTransform().getBasis() * result.m_hitNormalLocal;
        const float distance = result.m_hitFraction * length_;
        RaycastHit hit{collider, collider->AttachedRigidbody(), origin_ + direction_ * distance,
                       Normalize(FromBullet(normal)), distance};
        // hasHit() tests this pointer, so Raycast would report nothing without it.
        m_collisionObject = &object;
        if (!all_) {
            nearest_ = hit;
            m_closestHitFraction = result.m_hitFraction;
            return m_closestHitFraction;
        }
        // A triangle mesh can report several hits: if distance 4 comes first and 2.5 later, the
        // entry becomes 2.5.
        auto same = std::find_if(all_->begin(), all_->end(), [collider](const RaycastHit& h) {
            return h.collider == collider;
        });
        if (same == all_->end())
            all_->push_back(hit);
        else if (hit.distance < same->distance)
            *same = hit;
        return m_closestHitFraction;  // stays 1: keep looking
    }

    const RaycastHit& Nearest() const { return nearest_; }

private:
    Vec3 origin_;
    Vec3 direction_;
    float length_;
    unsigned layerMask_;
    bool hitTriggers_;
    std::vector<RaycastHit>* all_;
    RaycastHit nearest_;
};

// Rejects a zero direction and a maxDistance of zero or less. The unit direction makes hit
// fraction times length a world distance; an infinite maxDistance becomes 1e5.
bool PrepareRay(Vec3& direction, float& length, float maxDistance) {
    direction = Normalize(direction);
    length = std::min(maxDistance, kMaxRayLength);
    return direction != Vec3{} && length > 0;
}

}  // namespace

std::optional<RaycastHit> PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                                int layerMask, bool hitTriggers) {
    float length = 0;
    if (!PrepareRay(direction, length, maxDistance)) return std::nullopt;
    // May build, move or rebuild Bullet objects, so it must come before the test.
    SyncTransforms();
    RayCollector collector(origin, direction, length, layerMask, hitTriggers, nullptr);
    impl_->world.rayTest(ToBullet(origin), ToBullet(origin + direction * length), collector);
    if (!collector.hasHit()) return std::nullopt;
    return collector.Nearest();
}

void PhysicsWorld::RaycastAll(Vec3 origin, Vec3 direction, float maxDistance, int layerMask,
                              bool hitTriggers, std::vector<RaycastHit>& out) {
    // Cleared before the check so that a rejected ray leaves no old hits behind.
    out.clear();
    float length = 0;
    if (!PrepareRay(direction, length, maxDistance)) return;
    SyncTransforms();
    RayCollector collector(origin, direction, length, layerMask, hitTriggers, &out);
    impl_->world.rayTest(ToBullet(origin), ToBullet(origin + direction * length), collector);
    std::sort(out.begin(), out.end(),
              [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
}

}  // namespace engine
