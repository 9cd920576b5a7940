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
    _offloadCors.clear();
}

InputConveerTrigger::Entry* InputConveerTrigger::Find(const OffloadController& carrier) {
    for (Entry& entry : _offloadCors)
        if (entry.carrier.Get() == &carrier) return &entry;
    return nullptr;
}

const InputConveerTrigger::Entry* InputConveerTrigger::Find(
    const OffloadController& carrier) const {
    for (const Entry& entry : _offloadCors)
        if (entry.carrier.Get() == &carrier) return &entry;
    return nullptr;
}

bool InputConveerTrigger::IsOffloading(const OffloadController& carrier) const {
    const Entry* entry = Find(carrier);
    return entry && entry->routine && GetScene().GetEngine().Routines().IsRunning(entry->routine);
}

bool InputConveerTrigger::CanInput() const {
    return _conveer && _conveer->CanInput();
}

OffloadController* InputConveerTrigger::OffloaderOf(engine::Collider& collider) {
    engine::Node& node = collider.GetNode();
    if (OffloadController* carrier = node.GetComponent<OffloadController>()) return carrier;
    return node.GetComponentInParent<OffloadController>();
}

void InputConveerTrigger::OnTriggerEnter(engine::Collider& other) {
    if (OffloadController* carrier = OffloaderOf(other)) OffloaderEntered(*carrier);
}

void InputConveerTrigger::OnTriggerStay(engine::Collider& other) {
    if (OffloadController* carrier = OffloaderOf(other)) OffloaderStays(*carrier);
}

void InputConveerTrigger::OnTriggerExit(engine::Collider& other) {
    if (OffloadController* carrier = OffloaderOf(other)) OffloaderLeft(*carrier);
}

void InputConveerTrigger::OffloaderEntered(OffloadController& carrier) {
    if (!_conveer || !IsActiveAndEnabled()) return;
    Entry* entry = Find(carrier);
    if (!entry) {
        // Carriers that went away without leaving (destroyed) make room first.
        std::erase_if(_offloadCors, [](const Entry& e) { return !e.carrier; });
        entry = &_offloadCors.emplace_back(Entry{&carrier, {}, 0});
    }
    ++entry->colliders;
    if (!CanInput()) return;  // it waits; a stay starts it once there is room
    if (carrier.GetNode().CompareTag(kPlayerTag))
        AnalyticsManager::LogEvent(AnalyticsEnum::Conveer_enter,
                                   "lvl" + std::to_string(DataController::Level()));
    StartOffloading(carrier);
}

void InputConveerTrigger::OffloaderStays(OffloadController& carrier) {
    if (!IsActiveAndEnabled() || !CanInput()) return;
    if (const Entry* entry = Find(carrier); entry && !IsOffloading(carrier))
        StartOffloading(carrier);
}

void InputConveerTrigger::OffloaderLeft(OffloadController& carrier) {
    Entry* entry = Find(carrier);
    if (!entry || --entry->colliders > 0) return;
    if (entry->routine) StopRoutine(entry->routine);
    _offloadCors.erase(_offloadCors.begin() + (entry - _offloadCors.data()));
}

// One routine per carrier: one left running beside a new one would keep feeding the converter
// from a carrier that has walked away.
void InputConveerTrigger::StartOffloading(OffloadController& carrier) {
    Entry* entry = Find(carrier);
    if (!entry) return;
    if (entry->routine) StopRoutine(entry->routine);
    entry->routine = {};
    const engine::RoutineHandle routine = StartRoutine(OffloadingCor(&carrier));
    if (!GetScene().GetEngine().Routines().IsRunning(routine)) return;
    if ((entry = Find(carrier))) entry->routine = routine;
}

void InputConveerTrigger::EndOffloading(const engine::Weak<OffloadController>& carrier) {
    if (OffloadController* c = carrier.Get())
        if (Entry* entry = Find(*c)) entry->routine = {};
}

engine::Routine InputConveerTrigger::OffloadingCor(engine::Weak<OffloadController> carrier) {
    while (carrier) {
        co_await engine::WaitRealSeconds{carrier->OffloadingInterval()};
        OffloadController* giver = carrier.Get();
        if (!giver || !CanInput()) break;
        Part* part = nullptr;
        if (!giver->TryOffloadPartByType(_partType, part, false) || !part) break;
        _conveer->InputPart(part, true);
        if (giver->GetNode().CompareTag(kPlayerTag))
            engine::EventBus::Instance().Broadcast(MessagesKeys::ON_GIVE_TO_CONVEER);
    }
    EndOffloading(carrier);
}

}  // namespace game
