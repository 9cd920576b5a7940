#pragma once
// Internal to the physics service: the Bullet objects behind colliders and rigid bodies. Include
// only from engine/physics/*.cpp, so that Bullet stays out of public headers and of most
// translation units.

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/contact_tracker.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace engine::physics_detail {

// Collision filter groups. Level geometry never pairs with level geometry; moving solids
// (kinematic bodies and solids following a moving node) meet only dynamic bodies and triggers.
enum Group : int {
    kNoGroup = 0,
    kDynamicSolid = 1 << 0,
    kMovingSolid = 1 << 1,
    kStaticSolid = 1 << 2,
    kMovingTrigger = 1 << 3,
    kStaticTrigger = 1 << 4,
};
int MaskOf(int group);

// A collider's Bullet shape together with the triangle data it refers to.
struct ShapeHolder {
    std::unique_ptr<btTriangleMesh> triangles;
    std::unique_ptr<btCollisionShape> shape;
};
// The shape at the given node scale; empty when there is nothing to build (a mesh collider
// without triangles). Moving shapes pass convexOnly.
ShapeHolder BuildShape(const ColliderShape& shape, Vec3 scale, bool convexOnly);
// Fits a built box or sphere to a new node scale in place, so that a collider whose node pulses
// (a punch of its scale) is not rebuilt each step; false for the shapes that must be rebuilt.
bool ResizeShape(const ColliderShape& shape, Vec3 scale, ShapeHolder& holder);

struct BodyRecord;

// What a btCollisionObject's user index says its user pointer is.
enum class RecordKind : int { Collider = 1, Body = 2 };

struct ColliderRecord {
    Collider* collider = nullptr;
    BodyRecord* owner = nullptr;  // the body it moves with; null for level geometry
    bool inCompound = false;      // one of the owner's solids, part of the body's own shape
    ShapeHolder shape;
    Vec3 scale;   // the node's lossy scale the shape was built for
    Vec3 offset;  // the collider's centre at that scale, in the node's frame
    std::unique_ptr<btCollisionObject> object;  // the collider's own object unless inCompound
    Mat4 syncedMatrix;                          // the node's world matrix last given to Bullet
    const Node* syncedParent = nullptr;
};

struct BodyRecord {
    Rigidbody* rigidbody = nullptr;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    btEmptyShape empty;                     // the shape of a body without solid colliders
    std::vector<ColliderRecord*> solids;    // colliders making up the shape
    std::vector<ColliderRecord*> children;  // solids with a shape, by compound child index
    bool inWorld = false;
    bool settingsDirty = true;
    bool shapeDirty = true;
    Vec3 scale;
    // The node's pose when Bullet last agreed with it; a difference means code moved the node.
    Vec3 syncedPosition;
    Quat syncedRotation;
    Vec3 velocityBeforeStep;  // what collisions report: the solver changes it during the step
};

// The components' private state, for the world.
struct WorldAccess {
    static ColliderRecord*& Record(const Collider& c) { return const_cast<Collider&>(c).record_; }
    static BodyRecord*& Record(const Rigidbody& b) { return const_cast<Rigidbody&>(b).record_; }

    static bool TakeVelocity(Rigidbody& b, Vec3& linear, Vec3& angular) {
        linear = b.velocity_;
        angular = b.angularVelocity_;
        return std::exchange(b.velocityChanged_, false);
    }
    static void SetMirroredVelocity(Rigidbody& b, Vec3 linear, Vec3 angular) {
        b.velocity_ = linear;
        b.angularVelocity_ = angular;
    }
    static void TakeForces(Rigidbody& b, Vec3& force, Vec3& torque, Vec3& angularImpulse) {
        force = std::exchange(b.pendingForce_, {});
        torque = std::exchange(b.pendingTorque_, {});
        angularImpulse = std::exchange(b.pendingAngularImpulse_, {});
    }
    static std::optional<Vec3> TakeMovePosition(Rigidbody& b) {
        return std::exchange(b.movePosition_, std::nullopt);
    }
    static std::optional<Quat> TakeMoveRotation(Rigidbody& b) {
        return std::exchange(b.moveRotation_, std::nullopt);
    }
};

inline btVector3 ToBullet(Vec3 v) {
    return {v.x, v.y, v.z};
}
inline btQuaternion ToBullet(Quat q) {
    return {q.x, q.y, q.z, q.w};
}
inline Vec3 FromBullet(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline Quat FromBullet(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}

// Contact points nearer than this count as touching; Bullet keeps points a little apart too.
constexpr float kTouchSlop = 1e-3f;

// Settles a pair of which one side is a trigger with a distance query on its convex pieces,
// reporting each touching pair of colliders to the tracker: a trigger only needs to know that it
// touches, not the contact manifold (and, once the shapes overlap, the penetration solve) Bullet
// would build for it each step. False, reporting nothing, for the pairs Bullet has to settle:
// those with a concave shape and box against box.
bool OverlapTriggerPair(const btCollisionObject& a, const btCollisionObject& b,
                        ContactTracker& tracker);

// A dispatcher that settles trigger pairs as above and hands every other pair to Bullet.
class TriggerDispatcher final : public btCollisionDispatcher {
public:
    TriggerDispatcher(btCollisionConfiguration& configuration, ContactTracker& tracker)
        : btCollisionDispatcher(&configuration), tracker_(tracker) {
        setNearCallback(&TriggerDispatcher::NearCallback);
    }

private:
    static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                             const btDispatcherInfo& info);
    ContactTracker& tracker_;
};

// The collider a Bullet object (and, for a body, its compound child) stands for.
Collider* ColliderOf(const btCollisionObject& object, int childIndex);
// The body a Bullet object moves with; null for level geometry.
BodyRecord* OwnerOf(const btCollisionObject& object);

}  // namespace engine::physics_detail

namespace engine {

struct PhysicsWorld::Impl {
    Impl();
    ~Impl();

    // Rejects pairs that the groups rule out and pairs within one body.
    struct PairFilter final : btOverlapFilterCallback {
        bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
    };

    PairFilter filter;       // before the broadphase, which refers to it
    ContactTracker tracker;  // before the dispatcher, which reports trigger pairs to it
    btDefaultCollisionConfiguration configuration;
    physics_detail::TriggerDispatcher dispatcher{configuration, tracker};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    Vec3 gravity{0, -9.81f, 0};

    std::vector<std::unique_ptr<physics_detail::ColliderRecord>> colliders;
    std::vector<std::unique_ptr<physics_detail::BodyRecord>> bodies;
    std::vector<Collider*> pendingColliders;
    std::vector<Rigidbody*> pendingBodies;
    std::vector<physics_detail::ColliderRecord*> stale;  // found out of date while syncing
    std::vector<ContactPoint> contactScratch;

    void Sync();
    void ProcessPending();
    void CreateBody(Rigidbody& rigidbody);
    void CreateCollider(Collider& collider);
    // Drops a collider's Bullet state and queues it to be built again.
    void Requeue(physics_detail::ColliderRecord& record);
    void DestroyCollider(physics_detail::ColliderRecord& record);
    void RebuildBodyShape(physics_detail::BodyRecord& body);
    void ApplySettings(physics_detail::BodyRecord& body);
    void SyncBody(physics_detail::BodyRecord& body);
    void SyncObject(physics_detail::ColliderRecord& record);
    void WriteBack(physics_detail::BodyRecord& body);
    void CollectContacts();
    physics_detail::BodyRecord* FindOwner(const Collider& collider) const;
};

}  // namespace engine
