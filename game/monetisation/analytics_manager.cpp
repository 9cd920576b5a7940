/*
 * Keeps one live manager of the game's tuning values and writes analytics events to the log. A
 * shared weak reference names that manager: OnCreate claims it and has the node kept across scene
 * loads, a later copy destroys its own node instead, and OnDestroy gives the claim up. Instance()
 * creates a manager in the persistent scene when none is live. The setters all go through Accept,
 * so a value out of range leaves the previous one in place.
 */
#include "game/monetisation/analytics_manager.h"

#include "engine/base/log.h"
#include "engine/reflect/component_registry.h"
#include "engine/runtime/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/storage/storage.h"

namespace game {
namespace {

constexpr std::string_view kFirstLoginKey = "firstLoginKey";

// The function-local static is made on the first call, so it does not depend on initialisation
// order between source files. Being weak, it does not keep the manager alive.
engine::Weak<AnalyticsManager>& Live() {
    static engine::Weak<AnalyticsManager> live;
    return live;
}

// Writes `value` into `slot` when `valid`; otherwise names the refused value and keeps the slot.
template <class T>
void Accept(T& slot, T value, bool valid, std::string_view name, std::string_view range) {
    // A BonusCount of 0 is stored; -1 arrives with `valid` false and goes on to the error below.
    if (valid) {
        slot = value;
        return;
    }
    engine::log::Error("tuning value {} = {} refused: it must be {}; keeping {}", name, value,
                       range, slot);
}

}  // namespace

ENGINE_REGISTER_COMPONENT(AnalyticsManager)

AnalyticsManager& AnalyticsManager::Instance() {
    if (AnalyticsManager* live = Live().Get()) return *live;
    engine::Scene& persistent = engine::Engine::Current().PersistentScene();
    return *persistent.CreateNode("AnalyticsManager")->AddComponent<AnalyticsManager>();
}

bool AnalyticsManager::HasInstance() {
    return Live().Get() != nullptr;
}

// Writes one line at error level: the event's name, then the parameter, for example "lvl3".
void AnalyticsManager::LogEvent(AnalyticsEnum eventType, std::string_view param) {
    engine::log::Error("LogEvent===={} {}", engine::EnumName(eventType), param);
}

bool AnalyticsManager::IsInstance() const {
    return Live().Get() == this;
}

void AnalyticsManager::OnCreate() {
    if (Live()) {
        // A later scene's copy: the first manager stays the one everybody reads.
        GetScene().Destroy(GetNode());
        return;
    }
    Live() = this;
    GetScene().GetEngine().KeepAcrossLoads(GetNode());
}

void AnalyticsManager::OnStart() {
    // A refused copy stops here and leaves the prefs to the live manager.
    if (!IsInstance()) return;
    auto& prefs = engine::Storage::Prefs();
    // Written once; on later runs the key reads 1 and the write is skipped.
    if (prefs.GetInt(kFirstLoginKey, 0) == 0) prefs.SetInt(kFirstLoginKey, 1);
}

void AnalyticsManager::OnDestroy() {
    // The check matters for a refused copy: its destruction must not clear the reference to the
    // first manager.
    if (IsInstance()) Live() = {};
}

void AnalyticsManager::SetIntInterval(int seconds) {
    Accept(_intInterval, seconds, seconds > 0, "IntInterval", "above 0");
}
void AnalyticsManager::SetConstructionPartsMultiplier(float value) {
    // It divides the parts a construct item needs.
    Accept(_constructionPartsMultiplier, value, value > 0, "ConstructionPartsMultiplier",
           "above 0");
}
void AnalyticsManager::SetPartCost(int value) {
    // The tutorial divides by the price of a part.
    Accept(_partCost, value, value > 0, "PartCost", "above 0");
}
void AnalyticsManager::SetBonusCount(int value) {
    Accept(_bonusCount, value, value >= 0, "BonusCount", "0 or more");
}
void AnalyticsManager::SetBonusTime(float seconds) {
    Accept(_bonusTime, seconds, seconds >= 0, "BonusTime", "0 or more");
}
void AnalyticsManager::SetStartSpeed(float value) {
    // A NaN fails this comparison as well, so it is refused like zero or a negative speed.
    Accept(_startSpeed, value, value > 0, "StartSpeed", "above 0");
}
void AnalyticsManager::SetSellTime(int seconds) {
    Accept(_sellTime, seconds, seconds >= 0, "SellTime", "0 or more");
}
void AnalyticsManager::SetSpeedTime(int seconds) {
    Accept(_speedTime, seconds, seconds >= 0, "SpeedTime", "0 or more");
}
void AnalyticsManager::SetConveerTime(int seconds) {
    Accept(_conveerTime, seconds, seconds >= 0, "ConveerTime", "0 or more");
}
void AnalyticsManager::SetBotsTime(int seconds) {
    Accept(_botsTime, seconds, seconds >= 0, "BotsTime", "0 or more");
}
void AnalyticsManager::SetCartTime(int seconds) {
    Accept(_cartTime, seconds, seconds >= 0, "CartTime", "0 or more");
}
void AnalyticsManager::SetPromoTime(int seconds) {
    Accept(_promoTime, seconds, seconds >= 0, "PromoTime", "0 or more");
}
void AnalyticsManager::SetPromoInterval(int seconds) {
    Accept(_promoInterval, seconds, seconds >= 0, "PromoInterval", "0 or more");
}

}  // namespace game
