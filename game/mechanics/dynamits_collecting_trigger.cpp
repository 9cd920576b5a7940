/*
 * Holds one planted stick as the state of a spot: TakeDynamit sets the pointer, Explose and
 * EnableArrow read it, and ReleaseDynamit empties it. The stick's node is moved under the spot
 * while planted, and leaves through the parts pool or is simply hidden when no pool exists.
 */
#include "game/mechanics/dynamits_collecting_trigger.h"

#include "engine/physics/collider.h"
#include "engine/reflect/component_registry.h"
#include "engine/scene/node.h"
#include "engine/tween/tweens.h"
#include "game/core/data_controller.h"
#include "game/mechanics/dynamit.h"
#include "game/mechanics/dynamite_wire.h"
#include "game/mechanics/guidance_arrow.h"
#include "game/player/parts_pool_controller.h"

namespace game {

ENGINE_REGISTER_COMPONENT(DynamitsCollectingTrigger)

void DynamitsCollectingTrigger::OnEnable() {
    if (_arrow && !DataController::WasDynamiteTutorial()) AnimateGuidanceArrow(*_arrow);
}

void DynamitsCollectingTrigger::TakeDynamit(Dynamit& dynamit) {
    // A refused stick is left untouched: it is not reparented, its tweens keep running and no
    // signal is sent.
    if (_dynamit) return;
    if (_trigger) _trigger->SetEnabled(false);

    engine::Node& stick = dynamit.GetNode();
    // The stick may still be flying into the carrier's stack.
    engine::tween::Kill(stick);
    stick.SetParent(&GetNode(), true);
    if (_dynamitePosition) {
        engine::tween::Move(stick, _dynamitePosition->Position(), kPlantSeconds);
        engine::tween::RotateQuaternion(stick, _dynamitePosition->Rotation(), kPlantSeconds);
    }

    _dynamit = &dynamit;
    if (_highlighter) _highlighter->SetActive(false);
    if (_arrow) _arrow->SetActive(false);
    // Invoked last, so listeners already see HasDynamit() true, though the 0.3 s flight may still
    // be running.
    OnDynamitePlanted.Invoke();
}

void DynamitsCollectingTrigger::SetUpWire(const engine::Node& buttonTransform) {
    if (_wire && _dynamitePosition) _wire->SetUp(buttonTransform, *_dynamitePosition);
}

void DynamitsCollectingTrigger::Explose() {
    if (_dynamit) _dynamit->Explose();
    DisableWire();
}

void DynamitsCollectingTrigger::DisableWire() {
    if (_wire) _wire->GetNode().SetActive(false);
}

void DynamitsCollectingTrigger::EnableArrow() {
    if (_arrow && !_dynamit) _arrow->SetActive(true);
}

void DynamitsCollectingTrigger::ReleaseDynamit() {
    if (!_dynamit) return;
    Dynamit& dynamit = *_dynamit;
    // Cleared before the stick is restored and pooled, so those calls already see an empty spot.
    _dynamit = nullptr;
    dynamit.Restore();
    if (PartsPoolController* pool = PartsPoolController::Instance())
        pool->ReturnToPool(dynamit);
    else
        dynamit.GetNode().SetActive(false);
}

}  // namespace game
