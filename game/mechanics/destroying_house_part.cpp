#include "game/mechanics/destroying_house_part.h"

#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/component_registry.h"
#include "engine/scene/node.h"
#include "game/mechanics/bulldozer_movement_controller.h"
#include "game/ui/vfx_universal.h"

namespace game {
namespace {

// The bulldozer's colliders may sit on its body's node or on children of it.
bool IsBulldozer(const engine::Collider& other) {
    if (other.GetNode().GetComponent<BulldozerMovementController>()) return true;
    const engine::Rigidbody* body = other.AttachedRigidbody();
    return body && body->GetNode().GetComponent<BulldozerMovementController>();
}

}  // namespace

ENGINE_REGISTER_COMPONENT(DestroyingHousePart)

void DestroyingHousePart::OnCreate() {
    _rigidbody = GetNode().GetComponent<engine::Rigidbody>();
    _collider = GetNode().GetComponent<engine::Collider>();
    if (_rigidbody) _rigidbody->SetUseGravity(false);
}

void DestroyingHousePart::OnTriggerEnter(engine::Collider& other) {
    // A thrown piece is on its way down too; left on, it would sink for ever.
    if (_isDestroyed || thrown_) {
        if (other.GetNode().CompareTag(kDisablingTag)) GetNode().SetActive(false);
        return;
    }
    if (IsBulldozer(other)) Destroy();
}

void DestroyingHousePart::Destroy() {
    if (_isDestroyed) return;
    _isDestroyed = true;
    if (_rigidbody) _rigidbody->SetUseGravity(true);
    if (_collider) _collider->SetIsTrigger(false);
    OnDestroyed.Invoke();
    VFXUniversal::Effect(VisualEffectEnum::Puff360).SetPosition(GetNode().Position()).Play();
    for (DestroyingHousePart* part : _destroingParts)
        if (part) part->Destroy();
}

void DestroyingHousePart::Blow(float force, engine::Vec3 centre, float radius,
                               float upwardsModifier) {
    thrown_ = true;
    // Solid, so that it lands on the ground rather than falling through it.
    if (_collider) _collider->SetIsTrigger(false);
    if (!_rigidbody) return;
    // A house the player must walk round stands as immovable solids until it is blown up.
    _rigidbody->SetIsKinematic(false);
    _rigidbody->AddExplosionForce(force, centre, radius, upwardsModifier);
    _rigidbody->SetUseGravity(true);
}

// Thrown clear of the yard, a piece would fall for ever.
void DestroyingHousePart::OnFixedStep() {
    if (thrown_ && GetNode().Position().y < kLostHeight) GetNode().SetActive(false);
}

// Landed: the piece sinks through the ground towards the volume that switches it off.
void DestroyingHousePart::OnCollisionEnter(const engine::Collision& collision) {
    if (!collision.node || !collision.node->CompareTag(kGroundTag)) return;
    if (_collider) _collider->SetIsTrigger(true);
    if (collision.contacts.empty()) return;
    const engine::Vec3 at = collision.contacts.front().point;
    VFXUniversal::Effect(VisualEffectEnum::Puff360).SetPosition(at).Play();
    VFXUniversal::Effect(VisualEffectEnum::Puff180).SetPosition({at.x, kPuffHeight, at.z}).Play();
}

}  // namespace game
