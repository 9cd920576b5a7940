/*
 * Keeps a Bullet world in step with the scene's colliders and rigidbodies. Added components wait
 * in pending lists until Sync builds a record for each; later Syncs push node poses, scales,
 * settings, velocities and forces into Bullet. FixedStep then simulates, writes poses and
 * velocities back, and hands the touching pairs to the contact tracker. Solids on a body's own
 * node form its compound shape, while other colliders get a collision object of their own. Bullet
 * objects point back at their records, so a record must leave the world before it is freed.
 */
#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/base/log.h"
#include "engine/physics/bullet_world.h"
#include "engine/runtime/time.h"
#include "engine/scene/node.h"

namespace engine {

// The records, groups and conversions of the Bullet side.
using namespace physics_detail;  // NOLINT(google-build-using-namespace)

namespace physics_detail {

// The groups a group may meet. PairFilter needs both masks to agree, so the table must stay
// symmetric: a pair entered on one side only never collides. Static and moving solids ignore each
// other and themselves; the default covers kNoGroup, which meets nothing.
int MaskOf(int group) {
    constexpr int kAll =
        kDynamicSolid | kMovingSolid | kStaticSolid | kMovingTrigger | kStaticTrigger;
    switch (group) {
        case kDynamicSolid:
        case kMovingTrigger:
            return kAll;
        case kMovingSolid:
            return kDynamicSolid | kMovingTrigger | kStaticTrigger;
        case kStaticSolid:
            return kDynamicSolid | kMovingTrigger;
        case kStaticTrigger:
            return kDynamicSolid | kMovingSolid | kMovingTrigger;
        default:
            return 0;
    }
}

Collider* ColliderOf(const btCollisionObject& object, int childIndex) {
    switch (static_cast<RecordKind>(object.getUserIndex())) {
        case RecordKind::Collider:
            return static_cast<const ColliderRecord*>(object.getUserPointer())->collider;
        case RecordKind::Body: {
            const auto* body = static_cast<const BodyRecord*>(object.getUserPointer());
            if (body->children.empty()) return nullptr;
            // The index refers to the compound's children, which RebuildBodyShape keeps in the
            // same order. A negative or too large index falls back to the first child.
            const auto index = static_cast<std::size_t>(std::max(childIndex, 0));
            return body->children[index < body->children.size() ? index : 0]->collider;
        }
    }
    return nullptr;
}

// The body an object moves with: itself for a body, the owner for a separate collider, null for
// level geometry.
BodyRecord* OwnerOf(const btCollisionObject& object) {
    switch (static_cast<RecordKind>(object.getUserIndex())) {
        case RecordKind::Collider:
            return static_cast<const ColliderRecord*>(object.getUserPointer())->owner;
        case RecordKind::Body:
            return static_cast<BodyRecord*>(object.getUserPointer());
    }
    return nullptr;
}

}  // namespace physics_detail

namespace {

// Unity-style drag (roughly the share of speed lost per second) as Bullet's damping, which is
// the share lost per second exactly.
btScalar DampingOf(float drag) {
    const float dt = Time::kFixedDeltaTime;
    // With a step of 0.02 and drag 1, a step keeps 0.98 of the speed. Over a second that is
    // 0.98^50, about 0.36, so the damping is about 0.64, and Bullet's per-step power of it gives
    // 0.98 back. A drag of 1/dt or more stops the body in one step.
    const float keptPerStep = std::clamp(1.0f - drag * dt, 0.0f, 1.0f);
    return std::clamp(1.0f - std::pow(keptPerStep, 1.0f / dt), 0.0f, 1.0f);
}

// The offset must already be scaled, since a btTransform carries rotation and position only.
btTransform PoseOf(const Node& node, Vec3 offset) {
    const Quat rotation = node.Rotation();
    return btTransform(ToBullet(rotation), ToBullet(node.Position() + rotation * offset));
}

// Compares bytes, without tolerance: the smallest change counts as a move, and an unmoved node
// costs no more than this.
bool SameMatrix(const Mat4& a, const Mat4& b) {
    return std::memcmp(a.m, b.m, sizeof a.m) == 0;
}

// Zero for everything but a body, including separate colliders that move with one.
Vec3 VelocityBeforeStep(const btCollisionObject& object) {
    if (static_cast<RecordKind>(object.getUserIndex()) != RecordKind::Body) return {};
    return static_cast<const BodyRecord*>(object.getUserPointer())->velocityBeforeStep;
}

}  // namespace

bool PhysicsWorld::Impl::PairFilter::needBroadphaseCollision(btBroadphaseProxy* a,
                                                             btBroadphaseProxy* b) const {
    if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) ||
        !(b->m_collisionFilterGroup & a->m_collisionFilterMask))
        return false;
    // Parts of one body must not meet each other, for example its own trigger and its solids. Two
    // null owners are not a match.
    const BodyRecord* ownerA = OwnerOf(*static_cast<btCollisionObject*>(a->m_clientObject));
    const BodyRecord* ownerB = OwnerOf(*static_cast<btCollisionObject*>(b->m_clientObject));
    return !ownerA || ownerA != ownerB;
}

PhysicsWorld::Impl::Impl() {
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
    world.setGravity(ToBullet(gravity));
    // Level geometry sleeps and is updated by hand when its node moves.
    world.setForceUpdateAllAabbs(false);
}

PhysicsWorld::Impl::~Impl() {
    // Bullet holds plain pointers to these objects, so they are taken out while the records still
    // own them.
    for (auto& record : colliders)
        if (record->object) world.removeCollisionObject(record->object.get());
    for (auto& body : bodies)
        if (body->inWorld) world.removeRigidBody(body->body.get());
}

// Searches from the collider's own node upwards, so the nearest body wins. A Rigidbody still
// waiting for its record is passed over; CreateBody requeues the colliders below it once it has
// one.
BodyRecord* PhysicsWorld::Impl::FindOwner(const Collider& collider) const {
    for (const Node* node = &collider.GetNode(); node; node = node->Parent())
        if (const Rigidbody* rigidbody = node->GetComponent<Rigidbody>())
            if (BodyRecord* record = WorldAccess::Record(*rigidbody)) return record;
    return nullptr;
}

void PhysicsWorld::Impl::Sync() {
    ProcessPending();
    // Bodies come first because SyncBody may move nodes that carry separate colliders, which the
    // next loop then reads.
    for (auto& body : bodies) SyncBody(*body);
    for (auto& record : colliders) SyncObject(*record);
    if (stale.empty()) return;
    // Requeue erases from `colliders`, so rebuilding has to wait until the loop above is done.
    // Each record is listed once: SyncBody adds compound solids, and SyncObject adds only records
    // with their own object. A second entry would point to a freed record.
    for (ColliderRecord* record : stale) Requeue(*record);
    stale.clear();
    ProcessPending();
}

void PhysicsWorld::Impl::ProcessPending() {
    // Bodies first, so that the colliders built next find the bodies they move with.
    for (Rigidbody* rigidbody : pendingBodies) CreateBody(*rigidbody);
    pendingBodies.clear();
    // CreateBody may have requeued riders into this list, so it must not be walked before the
    // bodies are finished.
    for (Collider* collider : pendingColliders) CreateCollider(*collider);
    pendingColliders.clear();
    // The flag gathers changes: a body that gained three solids above is rebuilt once, not three
    // times.
    for (auto& body : bodies)
        if (body->shapeDirty) RebuildBodyShape(*body);
}

void PhysicsWorld::Impl::CreateBody(Rigidbody& rigidbody) {
    auto record = std::make_unique<BodyRecord>();
    record->rigidbody = &rigidbody;
    // Zero mass and the empty shape are placeholders until ApplySettings and RebuildBodyShape fill
    // in the real ones.
    record->body = std::make_unique<btRigidBody>(
        btRigidBody::btRigidBodyConstructionInfo(0, nullptr, &record->empty));
    // The record lives on the heap, so this pointer stays valid when the vector of records grows.
    record->body->setUserPointer(record.get());
    record->body->setUserIndex(static_cast<int>(RecordKind::Body));
    const Node& node = rigidbody.GetNode();
    const btTransform pose = PoseOf(node, {});
    record->body->setWorldTransform(pose);
    record->body->setInterpolationWorldTransform(pose);
    record->syncedPosition = node.Position();
    record->syncedRotation = node.Rotation();
    record->scale = node.LossyScale();
    WorldAccess::Record(rigidbody) = record.get();
    bodies.push_back(std::move(record));

    // Colliders at or below the body now move with it.
    std::vector<ColliderRecord*> riders;
    // Collected first and requeued afterwards, since Requeue erases from the list being walked. A
    // rider with a nearer body of its own finds that one again.
    for (auto& c : colliders) {
        const Node& at = c->collider->GetNode();
        if (&at == &node || at.IsChildOf(node)) riders.push_back(c.get());
    }
    for (ColliderRecord* rider : riders) Requeue(*rider);
}

// Ends in one of three ways: a solid on the body's own node joins the compound, another collider
// with a shape gets its own collision object, and one without a shape gets only a record. The body
// must already have its record, or the collider is built as level geometry.
void PhysicsWorld::Impl::CreateCollider(Collider& collider) {
    auto record = std::make_unique<ColliderRecord>();
    record->collider = &collider;
    const Node& node = collider.GetNode();
    const ColliderShape shape = collider.Shape();
    record->owner = FindOwner(collider);
    record->scale = node.LossyScale();
    // Scale is baked into the offset and the shape: a center of (0, 1, 0) at scale 2 gives an
    // offset of (0, 2, 0).
    record->offset = Scale(shape.center, record->scale);
    record->shape =
        BuildShape(shape, record->scale, collider.IsTrigger() || record->owner != nullptr);
    record->syncedParent = node.Parent();
    record->syncedMatrix = node.WorldMatrix();
    // A solid on a child node of the body stays outside the compound and becomes a kinematic
    // object that follows its node.
    record->inCompound =
        record->owner && !collider.IsTrigger() && &record->owner->rigidbody->GetNode() == &node;
    if (!record->shape.shape)
        log::Warn("'{}': {} has no triangles to collide with", node.Path(), collider.TypeName());

    if (record->inCompound) {
        record->owner->solids.push_back(record.get());
        // ProcessPending rebuilds the compound after all pending colliders have been added.
        record->owner->shapeDirty = true;
    } else if (record->shape.shape) {
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(record->shape.shape.get());
        int flags = record->owner ? btCollisionObject::CF_KINEMATIC_OBJECT
                                  : btCollisionObject::CF_STATIC_OBJECT;
        if (collider.IsTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        object->setCollisionFlags(flags);
        const btTransform pose = PoseOf(node, record->offset);
        object->setWorldTransform(pose);
        object->setInterpolationWorldTransform(pose);
        object->setUserPointer(record.get());
        object->setUserIndex(static_cast<int>(RecordKind::Collider));
        // Level geometry sleeps; an object that follows a body must never fall asleep.
        object->forceActivationState(record->owner ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
        const int group = collider.IsTrigger() ? (record->owner ? kMovingTrigger : kStaticTrigger)
                                               : (record->owner ? kMovingSolid : kStaticSolid);
        world.addCollisionObject(object.get(), group, MaskOf(group));
        record->object = std::move(object);
    }
    // Recorded even without a shape, so that Rebuild and Remove can find the collider later.
    WorldAccess::Record(collider) = record.get();
    colliders.push_back(std::move(record));
}

void PhysicsWorld::Impl::Requeue(ColliderRecord& record) {
    // Fetched first, because DestroyCollider frees the record. Until the next ProcessPending the
    // collider has no record and is known only by its place in the pending list.
    Collider& collider = *record.collider;
    DestroyCollider(record);
    pendingColliders.push_back(&collider);
}

void PhysicsWorld::Impl::DestroyCollider(ColliderRecord& record) {
    if (record.inCompound && record.owner) {
        std::erase(record.owner->solids, &record);
        // At once: the body's compound refers to the shape freed below.
        RebuildBodyShape(*record.owner);
    } else if (record.object) {
        world.removeCollisionObject(record.object.get());
    }
    WorldAccess::Record(*record.collider) = nullptr;
    // Last, as this frees the record that the reference points to, along with its shape and
    // object.
    std::erase_if(colliders, [&record](const auto& r) { return r.get() == &record; });
}

void PhysicsWorld::Impl::RebuildBodyShape(BodyRecord& body) {
    // The body leaves the world while its shape changes, so that Bullet drops the contacts and
    // broadphase entry made for the old one.
    if (body.inWorld) world.removeRigidBody(body.body.get());
    body.inWorld = false;
    body.children.clear();
    // Solids without a shape are left out, so that an index in `children` equals the child index
    // Bullet reports.
    for (ColliderRecord* solid : body.solids)
        if (solid->shape.shape) body.children.push_back(solid);
    if (body.children.empty()) {
        // The body switches to the empty shape before the compound it was using is freed.
        body.body->setCollisionShape(&body.empty);
        body.compound.reset();
    } else {
        auto compound =
            std::make_unique<btCompoundShape>(true, static_cast<int>(body.children.size()));
        // Children keep the body's rotation and differ only by offset, so the body's origin, and
        // with it the center of mass, stays at the node.
        for (ColliderRecord* child : body.children)
            compound->addChildShape(
                btTransform(btQuaternion::getIdentity(), ToBullet(child->offset)),
                child->shape.shape.get());
        body.body->setCollisionShape(compound.get());
        body.compound = std::move(compound);  // the old one goes after the body let go of it
    }
    body.shapeDirty = false;
    // Puts the body back into the world and works out the inertia of the new shape.
    ApplySettings(body);
}

void PhysicsWorld::Impl::ApplySettings(BodyRecord& body) {
    const Rigidbody& rigidbody = *body.rigidbody;
    btRigidBody& b = *body.body;
    // Bullet sorts a body into static or moving, and into its group, when it is added, so new
    // settings need a removal and a fresh add.
    if (body.inWorld) world.removeRigidBody(&b);

    const bool kinematic = rigidbody.IsKinematic();
    // Bullet takes mass 0 to mean immovable, hence the small floor for dynamic bodies.
    const btScalar mass = kinematic ? 0.0f : std::max(rigidbody.Mass(), 1e-4f);
    btVector3 inertia(0, 0, 0);
    if (mass > 0 && !body.children.empty())
        b.getCollisionShape()->calculateLocalInertia(mass, inertia);
    b.setMassProps(mass, inertia);  // also sets or clears the static flag
    int flags = b.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    b.setCollisionFlags(flags);
    b.updateInertiaTensor();
    b.setAngularFactor(btVector3(rigidbody.FreezeRotationX() ? 0.0f : 1.0f,
                                 rigidbody.FreezeRotationY() ? 0.0f : 1.0f,
                                 rigidbody.FreezeRotationZ() ? 0.0f : 1.0f));
    b.setDamping(DampingOf(rigidbody.Drag()), DampingOf(rigidbody.AngularDrag()));
    const bool falls = rigidbody.UseGravity() && !kinematic;
    b.setFlags(falls ? b.getFlags() & ~BT_DISABLE_WORLD_GRAVITY
                     : b.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    // Fast bodies sweep a sphere inside their shape so that they cannot tunnel through walls.
    if (!body.children.empty()) {
        btVector3 low, high;
        b.getCollisionShape()->getAabb(btTransform::getIdentity(), low, high);
        const btVector3 extent = high - low;
        // A quarter of the thinnest side: bounds of 1 x 2 x 0.4 give 0.1. The sweep starts once a
        // step moves the body farther than that, which at a step of 0.02 means above 5 units per
        // second.
        const btScalar radius = 0.25f * std::min({extent.x(), extent.y(), extent.z()});
        b.setCcdMotionThreshold(radius);
        b.setCcdSweptSphereRadius(radius);
    }
    // A kinematic body without solids meets nothing: Bullet keeps it only for its velocity and
    // need not bring its box in the broadphase up to date each step.
    b.forceActivationState(kinematic && body.children.empty() ? DISABLE_SIMULATION
                                                              : DISABLE_DEACTIVATION);

    const int group = body.children.empty() ? kNoGroup : kinematic ? kMovingSolid : kDynamicSolid;
    world.addRigidBody(&b, group, MaskOf(group));
    // The flag only stops Bullet from assigning world gravity; a value left from when the body
    // still fell would go on acting.
    if (!falls) b.setGravity(btVector3(0, 0, 0));
    body.inWorld = true;
    body.settingsDirty = false;
}

void PhysicsWorld::Impl::SyncBody(BodyRecord& body) {
    Rigidbody& rigidbody = *body.rigidbody;
    btRigidBody& b = *body.body;
    Node& node = rigidbody.GetNode();
    if (body.settingsDirty) ApplySettings(body);
    if (const Vec3 scale = node.LossyScale(); scale != body.scale) {
        body.scale = scale;
        // The solids' shapes have the old scale baked in, so Sync rebuilds them.
        stale.insert(stale.end(), body.solids.begin(), body.solids.end());
    }

    // Taken requests go through the node first, so that a move and a position set by code share
    // the path below.
    const std::optional<Vec3> move = WorldAccess::TakeMovePosition(rigidbody);
    const std::optional<Quat> turn = WorldAccess::TakeMoveRotation(rigidbody);
    if (move) node.SetPosition(*move);
    if (turn) node.SetRotation(*turn);
    const Vec3 position = node.Position();
    const Quat rotation = node.Rotation();
    const bool kinematic = rigidbody.IsKinematic();
    // WriteBack stores the simulated pose as synced, so a difference here means that something
    // else has moved the node since.
    if (position != body.syncedPosition || rotation != body.syncedRotation) {
        const btTransform pose(ToBullet(rotation), ToBullet(position));
        b.setWorldTransform(pose);
        // A kinematic body moved by MovePosition glides (its velocity follows from the move);
        // anything else placed by code is teleported.
        if (!(kinematic && (move || turn))) b.setInterpolationWorldTransform(pose);
        // Automatic box updates are off for sleeping objects, and a ray query may come before the
        // next step.
        if (body.inWorld && !body.children.empty()) world.updateSingleAabb(&b);
        body.syncedPosition = position;
        body.syncedRotation = rotation;
    }

    Vec3 linear, angular, force, torque, angularImpulse;
    // Taken even for a kinematic body, which drops them, so that they do not pile up and act once
    // it turns dynamic.
    const bool velocityChanged = WorldAccess::TakeVelocity(rigidbody, linear, angular);
    WorldAccess::TakeForces(rigidbody, force, torque, angularImpulse);
    if (kinematic) return;
    if (velocityChanged) {
        b.setLinearVelocity(ToBullet(linear));
        // The factor is 0 on frozen axes, which removes any spin asked for around them.
        b.setAngularVelocity(ToBullet(angular) * b.getAngularFactor());
    }
    if (force != Vec3{}) b.applyCentralForce(ToBullet(force));
    if (torque != Vec3{}) b.applyTorque(ToBullet(torque));
    if (angularImpulse != Vec3{}) b.applyTorqueImpulse(ToBullet(angularImpulse));
}

void PhysicsWorld::Impl::SyncObject(ColliderRecord& record) {
    // Compound solids are handled through their body; records without a shape have nothing to
    // move.
    if (!record.object) return;
    const Node& node = record.collider->GetNode();
    if (node.Parent() != record.syncedParent) {  // it may move with another body now
        stale.push_back(&record);
        return;
    }
    const Mat4& matrix = node.WorldMatrix();
    if (SameMatrix(matrix, record.syncedMatrix)) return;
    if (const Vec3 scale = node.LossyScale(); scale != record.scale) {
        const ColliderShape shape = record.collider->Shape();
        // Resizing in place keeps the object and its contacts; when the shape cannot be resized,
        // the whole record is rebuilt.
        if (!ResizeShape(shape, scale, record.shape)) {
            stale.push_back(&record);
            return;
        }
        record.scale = scale;
        record.offset = Scale(shape.center, scale);
    }
    const btTransform pose = PoseOf(node, record.offset);
    record.object->setWorldTransform(pose);
    record.object->setInterpolationWorldTransform(pose);
    world.updateSingleAabb(record.object.get());
    record.syncedMatrix = matrix;
}

void PhysicsWorld::Impl::WriteBack(BodyRecord& body) {
    Rigidbody& rigidbody = *body.rigidbody;
    const btRigidBody& b = *body.body;
    // A kinematic body's pose belongs to its node, so only its velocity is mirrored back.
    if (!rigidbody.IsKinematic()) {
        Node& node = rigidbody.GetNode();
        const btTransform& pose = b.getWorldTransform();
        node.SetPosition(FromBullet(pose.getOrigin()));
        node.SetRotation(FromBullet(pose.getRotation()));
        // Read back from the node rather than from Bullet, so that rounding on the way does not
        // look like a move in the next SyncBody.
        body.syncedPosition = node.Position();
        body.syncedRotation = node.Rotation();
    }
    WorldAccess::SetMirroredVelocity(rigidbody, FromBullet(b.getLinearVelocity()),
                                     FromBullet(b.getAngularVelocity()));
}

// Turns Bullet's manifolds into tracker pairs. A trigger manifold can yield several pairs, a solid
// one yields at most one collision with all the touching points of its first pair.
void PhysicsWorld::Impl::CollectContacts() {
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
        const btCollisionObject& a = *manifold.getBody0();
        const btCollisionObject& b = *manifold.getBody1();
        const bool trigger = !a.hasContactResponse() || !b.hasContactResponse();
        // Two solids that are both immovable to the solver make no collision, though either may
        // still meet a trigger.
        if (!trigger && a.isStaticOrKinematicObject() && b.isStaticOrKinematicObject()) continue;
        contactScratch.clear();
        Collider* lastA = nullptr;
        Collider* lastB = nullptr;
        for (int j = 0; j < manifold.getNumContacts(); ++j) {
            const btManifoldPoint& point = manifold.getContactPoint(j);
            // Bullet also keeps points that are close but still apart; those beyond the slop are
            // not touching.
            if (point.getDistance() > kTouchSlop) continue;
            Collider* colliderA = ColliderOf(a, point.m_index0);
            Collider* colliderB = ColliderOf(b, point.m_index1);
            if (!colliderA || !colliderB) continue;
            if (trigger) {
                // A compound body may overlap one trigger with several of its colliders.
                if (colliderA != lastA || colliderB != lastB)
                    tracker.AddTrigger(*colliderA, *colliderB);
            } else if (lastA && (colliderA != lastA || colliderB != lastB)) {
                continue;  // one collision per manifold: the pair of its first touching point
            } else {
                const Vec3 onA = FromBullet(point.getPositionWorldOnA());
                const Vec3 onB = FromBullet(point.getPositionWorldOnB());
                // The midpoint between the two surfaces: x of 1.0 on A and 0.98 on B gives 0.99.
                // Bullet's normal points from B to A, as AddCollision expects.
                contactScratch.push_back(
                    {(onA + onB) * 0.5f, FromBullet(point.m_normalWorldOnB), point.getDistance()});
            }
            lastA = colliderA;
            lastB = colliderB;
        }
        // The contacts are a view of contactScratch, which the next manifold clears.
        if (!trigger && lastA)
            tracker.AddCollision(*lastA, *lastB, VelocityBeforeStep(a), VelocityBeforeStep(b),
                                 contactScratch);
    }
}

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::FixedStep(float dt) {
    Impl& w = *impl_;
    w.Sync();
    // Saved before the solver changes them, so that a collision reports the speed of impact and
    // not the rebound.
    for (auto& body : w.bodies)
        body->velocityBeforeStep = FromBullet(body->body->getLinearVelocity());
    w.tracker.BeginStep();          // the step's collision detection reports trigger pairs
    w.world.stepSimulation(dt, 0);  // exactly one step of dt
    // Poses are written back before Deliver, so that components called there see the nodes where
    // the step left them. Deliver comes last because those components may remove colliders or
    // bodies, which must not happen during the loops over bodies and manifolds.
    for (auto& body : w.bodies) w.WriteBack(*body);
    w.CollectContacts();
    w.tracker.Deliver();
}

void PhysicsWorld::SyncTransforms() {
    impl_->Sync();
}

Vec3 PhysicsWorld::Gravity() const {
    return impl_->gravity;
}

void PhysicsWorld::SetGravity(Vec3 gravity) {
    impl_->gravity = gravity;
    impl_->world.setGravity(ToBullet(gravity));  // bodies without gravity keep theirs at zero
}

void PhysicsWorld::Add(Collider& collider) {
    // Only queued: the record is built by the next Sync, so the collider must stay alive until
    // then or be removed.
    impl_->pendingColliders.push_back(&collider);
}

void PhysicsWorld::Remove(Collider& collider) {
    // Covers a collider still waiting as well as one already built. Forget runs last, so the exits
    // it delivers find the collider gone from the Bullet world.
    std::erase(impl_->pendingColliders, &collider);
    if (ColliderRecord* record = WorldAccess::Record(collider)) impl_->DestroyCollider(*record);
    impl_->tracker.Forget(collider);
}

void PhysicsWorld::Rebuild(Collider& collider) {
    // Without a record the collider is still pending and will be built from its current shape
    // anyway.
    if (ColliderRecord* record = WorldAccess::Record(collider)) impl_->Requeue(*record);
}

void PhysicsWorld::Add(Rigidbody& body) {
    impl_->pendingBodies.push_back(&body);
}

void PhysicsWorld::Remove(Rigidbody& rigidbody) {
    Impl& w = *impl_;
    std::erase(w.pendingBodies, &rigidbody);
    BodyRecord* body = WorldAccess::Record(rigidbody);
    if (!body) return;
    if (body->inWorld) w.world.removeRigidBody(body->body.get());
    // The compound refers to shapes owned by the collider records, so it goes before those are
    // requeued and freed.
    body->body->setCollisionShape(&body->empty);
    body->compound.reset();
    body->solids.clear();
    body->children.clear();
    // Its colliders, and those following it, move with another body now, or with none.
    std::vector<ColliderRecord*> riders;
    for (auto& record : w.colliders)
        if (record->owner == body) {
            // Cutting the link keeps DestroyCollider from rebuilding the shape of a body that is
            // about to be freed.
            record->owner = nullptr;
            record->inCompound = false;
            riders.push_back(record.get());
        }
    for (ColliderRecord* rider : riders) w.Requeue(*rider);
    // Cleared before the next Sync rebuilds the riders, so that FindOwner skips this body and
    // looks further up.
    WorldAccess::Record(rigidbody) = nullptr;
    std::erase_if(w.bodies, [body](const auto& b) { return b.get() == body; });
}

void PhysicsWorld::SettingsChanged(Rigidbody& rigidbody) {
    // Applied by the next Sync, so several changes in a row cost one removal and add.
    if (BodyRecord* body = WorldAccess::Record(rigidbody)) body->settingsDirty = true;
}

}  // namespace engine
