#pragma once
// What the hammer and the drill share: their saved flags, the pulsing start button, the
// construct node they complete, the reward and the analytics of their start and end.

#include <string>
#include <string_view>

#include "engine/base/math.h"
#include "game/core/enums.h"

namespace engine {
class Button;
class Node;
}  // namespace engine

namespace game {

namespace side_mechanic {

inline constexpr int kRewardBundles = 5;
inline constexpr float kButtonPunch = 0.3f;
inline constexpr float kButtonPunchSeconds = 0.5f;

// `prefix` followed by the mechanic's index; 1 under it means done.
std::string SaveKey(std::string_view prefix, int index);
bool IsDone(const std::string& key);
void SetDone(const std::string& key);
// Starts the start button's endless pulse.
void PulseButton(engine::Button& button);
// Completes the construct node on `node`, if it has one; `restored` for a task saved as done.
void CompleteNode(engine::Node& node, bool restored);
// Five bundles worth `reward` between them, rounded down to a multiple of five.
void LaunchReward(engine::Node& parent, engine::Vec3 from, int reward);
// Mechanic_start or Mechanic_end with "lvl" and the current level.
void LogAnalytics(AnalyticsEnum event);

}  // namespace side_mechanic
}  // namespace game
