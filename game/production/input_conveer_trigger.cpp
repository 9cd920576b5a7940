/*
 * Moves parts one at a time from carriers standing in a trigger volume into the converter above
 * it. Entering records the carrier in _offloadCors and starts its routine if there is room,
 * staying starts one that is still waiting, and leaving drops it. The routine takes a part from
 * the carrier and hands it straight to InputPart.
 */
#include "game/production/input_conveer_trigger.h"

#include <string>

#include "engine/base/log.h"
#include "engine/events/event_bus.h"
#include "engine/physics/collider.h"
#include "engine/reflect/component_registry.h"
#include "engine/runtime/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "game/core/data_controller.h"
#include "game/core/messages_keys.h"
#include "game/monetisation/analytics_manager.h"
#include "game/player/offload_controller.h"
#include "game/production/converting_conveer.h"

namespace game {

ENGINE_REGISTER_COMPONENT(InputConveerTrigger)

namespace {
constexpr std::string_view kPlayerTag = "Player";
}

void InputConveerTrigger::CheckConveer(engine::CheckReport& report) const {
    if (!GetNode().GetComponentInParent<ConvertingConveer>(true))
        report.Fail("", "needs a ConvertingConveer on its object or above it");
}

void InputConveerTrigger::OnStart() {
    _conveer = GetNode().GetComponentInParent<ConvertingConveer>(true);
    if (_conveer) _partType = _conveer->InputPartType();
}

void InputConveerTrigger::OnDisable() {
    StopAllRoutines();
    _offloadCors.Clear();
}

bool InputConveerTrigger::CanInput() const {
    return _conveer && _conveer->CanInput();
}

void InputConveerTrigger::OnTriggerEnter(engine::Collider& other) {
    OffloadController* carrier = Zone::CarrierOf(other);
    if (!carrier || !_conveer || !IsActiveAndEnabled()) return;
    if (!_offloadCors.Enter(*carrier)) return;  // one more collider of a carrier already inside
    // The carrier is already recorded by now, which is what lets OnTriggerStay find it waiting.
    if (!CanInput()) return;                    // it waits; a stay starts it once there is room
    if (carrier->GetNode().CompareTag(kPlayerTag))
        AnalyticsManager::LogEvent(AnalyticsEnum::Conveer_enter,
                                   "lvl" + std::to_string(DataController::Level()));
    StartOffloading(*carrier);
}

void InputConveerTrigger::OnTriggerStay(engine::Collider& other) {
    if (!IsActiveAndEnabled() || !CanInput()) return;
    OffloadController* carrier = Zone::CarrierOf(other);
    if (carrier && _offloadCors.IsWaiting(*carrier)) StartOffloading(*carrier);
}

void InputConveerTrigger::OnTriggerExit(engine::Collider& other) {
    if (OffloadController* carrier = Zone::CarrierOf(other)) _offloadCors.Leave(*carrier);
}

void InputConveerTrigger::StartOffloading(OffloadController& carrier) {
    _offloadCors.Start(carrier, OffloadingCor(&carrier));
}

// The carrier is held weakly because it may be destroyed during the wait, so it is fetched again
// afterwards.
engine::Routine InputConveerTrigger::OffloadingCor(engine::Weak<OffloadController> carrier) {
    while (carrier) {
        co_await engine::WaitRealSeconds{carrier->OffloadingInterval()};
        OffloadController* giver = carrier.Get();
        // Room is checked again after the wait and before a part is taken: with 9 of 10 places
        // filled and two carriers giving, the first fills the tenth and the second stops here with
        // its part still in hand.
        if (!giver || !CanInput()) break;
        Part* part = nullptr;
        if (!giver->TryOffloadPartByType(_partType, part, false) || !part) break;
        _conveer->InputPart(part, true);
        if (giver->GetNode().CompareTag(kPlayerTag))
            engine::EventBus::Instance().Broadcast(MessagesKeys::ON_GIVE_TO_CONVEER);
    }
    // Each way out of the loop comes here, so the carrier no longer counts as giving and a later
    // stay can start it again.
    _offloadCors.Ended(carrier);
}

}  // namespace game
