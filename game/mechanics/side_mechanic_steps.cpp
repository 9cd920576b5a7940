/*
 * Stateless helpers for side tasks: they keep a done flag in the saved prefs, pulse a button, and
 * pass completion, reward and analytics on to the construct node, the event bus and the analytics
 * manager.
 */
#include "game/mechanics/side_mechanic_steps.h"

#include "engine/events/event_bus.h"
#include "engine/scene/node.h"
#include "engine/storage/storage.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "game/construction/construct_node.h"
#include "game/core/data_controller.h"
#include "game/core/enums.h"
#include "game/core/messages_keys.h"
#include "game/monetisation/analytics_manager.h"

namespace game::side_mechanic {

std::string SaveKey(std::string_view prefix, int index) {
    return std::string(prefix) + std::to_string(index);
}

bool IsDone(const std::string& key) {
    // A key not yet saved reads as 0, so its task is not done.
    return engine::Storage::Prefs().GetInt(key, 0) == 1;
}

void SetDone(const std::string& key) {
    engine::Storage::Prefs().SetInt(key, 1);
}

void PulseButton(engine::Button& button) {
    engine::Node& node = button.GetNode();
    // Earlier tweens on the node go first, so a second call does not stack pulses.
    engine::tween::Kill(node);
    engine::tween::PunchScale(node, {kButtonPunch, kButtonPunch, kButtonPunch}, kButtonPunchSeconds,
                              0, 1)
        .SetLoops(-1)
        .SetLink(node);
}

void CompleteNode(engine::Node& node, bool restored) {
    ConstructNode* construct = node.GetComponent<ConstructNode>();
    if (!construct) return;
    if (restored)
        construct->TryCompleteRestored();
    else
        construct->TryComplete();
}

void LaunchReward(engine::Node& parent, engine::Vec3 from, int reward) {
    // Integer division drops the remainder: 53 sends five bundles of 10, and a reward below 5
    // makes each bundle worth 0.
    engine::EventBus::Instance().Broadcast(MessagesKeys::LAUNCH_DOLLARS, &parent, from,
                                           kRewardBundles, reward / kRewardBundles);
}

void LogAnalytics(AnalyticsEnum event) {
    AnalyticsManager::LogEvent(event, "lvl" + std::to_string(DataController::Level()));
}

}  // namespace game::side_mechanic
