#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include "engine/physics/bullet_world.h"

namespace engine::physics_detail {
namespace {

bool IsBox(const btCollisionShape& shape) {
    return shape.getShapeType() == BOX_SHAPE_PROXYTYPE;
}

// Calls `visit(shape, pose, childIndex)` for each convex piece of the object: the object itself,
// or each child of its compound. False, visiting nothing, when a piece is not convex.
template <class Visit>
bool ForEachConvexPiece(const btCollisionObject& object, Visit visit) {
    const btCollisionShape& shape = *object.getCollisionShape();
    if (shape.isConvex()) {
        visit(static_cast<const btConvexShape&>(shape), object.getWorldTransform(), 0);
        return true;
    }
    if (!shape.isCompound()) return false;
    const auto& compound = static_cast<const btCompoundShape&>(shape);
    for (int i = 0; i < compound.getNumChildShapes(); ++i)
        if (!compound.getChildShape(i)->isConvex()) return false;
    for (int i = 0; i < compound.getNumChildShapes(); ++i)
        visit(static_cast<const btConvexShape&>(*compound.getChildShape(i)),
              object.getWorldTransform() * compound.getChildTransform(i), i);
    return true;
}

bool HasBox(const btCollisionObject& object) {
    const btCollisionShape& shape = *object.getCollisionShape();
    if (!shape.isCompound()) return IsBox(shape);
    const auto& compound = static_cast<const btCompoundShape&>(shape);
    for (int i = 0; i < compound.getNumChildShapes(); ++i)
        if (IsBox(*compound.getChildShape(i))) return true;
    return false;
}

// A sphere or capsule as Bullet sees it: a segment (a point for a sphere) and a margin around it.
struct Rounded {
    btVector3 from, to;
    btScalar margin = 0;
};

bool AsRounded(const btConvexShape& shape, const btTransform& pose, Rounded& out) {
    switch (shape.getShapeType()) {
        case SPHERE_SHAPE_PROXYTYPE:
            out = {pose.getOrigin(), pose.getOrigin(), shape.getMargin()};
            return true;
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& capsule = static_cast<const btCapsuleShape&>(shape);
            const btVector3 half =
                pose.getBasis().getColumn(capsule.getUpAxis()) * capsule.getHalfHeight();
            out = {pose.getOrigin() - half, pose.getOrigin() + half, capsule.getRadius()};
            return true;
        }
        default:
            return false;
    }
}

// The squared distance between two segments (either may be a point).
btScalar SegmentDistance2(const Rounded& a, const Rounded& b) {
    const btVector3 d1 = a.to - a.from;
    const btVector3 d2 = b.to - b.from;
    const btVector3 r = a.from - b.from;
    const btScalar l1 = d1.length2();
    const btScalar l2 = d2.length2();
    const btScalar f = d2.dot(r);
    btScalar s = 0;
    btScalar t = 0;
    if (l1 <= SIMD_EPSILON && l2 <= SIMD_EPSILON) return r.length2();
    if (l1 <= SIMD_EPSILON) {
        t = btClamped(f / l2, btScalar(0), btScalar(1));
    } else {
        const btScalar c = d1.dot(r);
        if (l2 <= SIMD_EPSILON) {
            s = btClamped(-c / l1, btScalar(0), btScalar(1));
        } else {
            const btScalar e = d1.dot(d2);
            const btScalar denominator = l1 * l2 - e * e;
            if (denominator > SIMD_EPSILON)
                s = btClamped((e * f - c * l2) / denominator, btScalar(0), btScalar(1));
            t = (e * s + f) / l2;
            if (t < 0) {
                t = 0;
                s = btClamped(-c / l1, btScalar(0), btScalar(1));
            } else if (t > 1) {
                t = 1;
                s = btClamped((e - c) / l1, btScalar(0), btScalar(1));
            }
        }
    }
    return ((a.from + d1 * s) - (b.from + d2 * t)).length2();
}

// The squared distance from a point to a box's inner (marginless) box.
btScalar BoxDistance2(const btBoxShape& box, const btTransform& pose, const btVector3& point) {
    const btVector3 local = pose.invXform(point);
    const btVector3 half = box.getHalfExtentsWithoutMargin();
    btVector3 nearest = local;
    for (int i = 0; i < 3; ++i) nearest[i] = btClamped(local[i], -half[i], half[i]);
    return (local - nearest).length2();
}

bool WithinSlop(btScalar distance2, btScalar margins) {
    const btScalar reach = margins + kTouchSlop;
    return distance2 <= reach * reach;
}

// The same test the contact points made: the shapes, margins included, lie within the slop.
// Spheres and capsules against each other and spheres against boxes are measured directly, the
// rest with Bullet's distance query; both measure the shapes Bullet does (a box's corners
// rounded by its margin).
bool Touching(const btConvexShape& a, const btTransform& poseA, const btConvexShape& b,
              const btTransform& poseB) {
    Rounded roundA, roundB;
    const bool roundedA = AsRounded(a, poseA, roundA);
    const bool roundedB = AsRounded(b, poseB, roundB);
    if (roundedA && roundedB)
        return WithinSlop(SegmentDistance2(roundA, roundB), roundA.margin + roundB.margin);
    if (roundedA && roundA.from == roundA.to && IsBox(b))
        return WithinSlop(BoxDistance2(static_cast<const btBoxShape&>(b), poseB, roundA.from),
                          roundA.margin + b.getMargin());
    if (roundedB && roundB.from == roundB.to && IsBox(a))
        return WithinSlop(BoxDistance2(static_cast<const btBoxShape&>(a), poseA, roundB.from),
                          roundB.margin + a.getMargin());

    btVector3 guess = poseB.getOrigin() - poseA.getOrigin();
    if (guess.length2() < SIMD_EPSILON) guess = btVector3(1, 0, 0);
    btGjkEpaSolver2::sResults result;
    // Distance measures the shapes without their margins and stops as soon as those overlap.
    if (btGjkEpaSolver2::Distance(&a, poseA, &b, poseB, guess, result))
        return result.distance - a.getMargin() - b.getMargin() <= kTouchSlop;
    if (result.status == btGjkEpaSolver2::sResults::Penetrating) return true;
    // A degenerate case the distance query gave up on: the penetration solver settles it.
    return btGjkEpaSolver2::Penetration(&a, poseA, &b, poseB, guess, result, true);
}

}  // namespace

bool OverlapTriggerPair(const btCollisionObject& a, const btCollisionObject& b,
                        ContactTracker& tracker) {
    // Bullet's box-box test has sharp corners where the distance query rounds them by the
    // margin; those pairs keep Bullet's test so that nothing enters a box a little earlier.
    if (HasBox(a) && HasBox(b)) return false;
    auto convex = [](const btConvexShape&, const btTransform&, int) {};
    if (!ForEachConvexPiece(a, convex) || !ForEachConvexPiece(b, convex)) return false;
    ForEachConvexPiece(a, [&](const btConvexShape& shapeA, const btTransform& poseA, int indexA) {
        Collider* colliderA = ColliderOf(a, indexA);
        if (!colliderA) return;
        ForEachConvexPiece(b,
                           [&](const btConvexShape& shapeB, const btTransform& poseB, int indexB) {
                               Collider* colliderB = ColliderOf(b, indexB);
                               if (colliderB && Touching(shapeA, poseA, shapeB, poseB))
                                   tracker.AddTrigger(*colliderA, *colliderB);
                           });
    });
    return true;
}

void TriggerDispatcher::NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                                     const btDispatcherInfo& info) {
    const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    if (!a->hasContactResponse() || !b->hasContactResponse()) {
        if (!dispatcher.needsCollision(a, b)) return;
        if (OverlapTriggerPair(*a, *b, static_cast<TriggerDispatcher&>(dispatcher).tracker_))
            return;
    }
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

}  // namespace engine::physics_detail
