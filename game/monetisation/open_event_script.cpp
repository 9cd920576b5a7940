/*
 * At start this logs the app open, keeps its node across scene loads and compares the current time
 * with the stored first launch. A missing date is written first and then read back, so a first
 * launch takes the same path as later ones and never counts as the next day.
 */
#include "game/monetisation/open_event_script.h"

#include <cstdio>
#include <ctime>

#include "engine/base/log.h"
#include "engine/reflect/component_registry.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"
#include "engine/storage/storage.h"

namespace game {
namespace {

constexpr std::string_view kLaunchDateKey = "LaunchDate";

}  // namespace

ENGINE_REGISTER_COMPONENT(OpenEventScript)

std::string OpenEventScript::FormatLaunchDate(Clock::time_point time) {
    const std::time_t seconds = Clock::to_time_t(time);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

std::optional<OpenEventScript::Clock::time_point> OpenEventScript::ParseLaunchDate(
    std::string_view text) {
    std::tm utc{};
    int consumed = 0;
    // The copy supplies the terminating zero that sscanf needs and a string_view need not have.
    const std::string owned(text);
    // %n records how far the match got. Text after the Z is refused, and so is a missing Z, which
    // leaves consumed at 0 though six fields matched.
    if (std::sscanf(owned.c_str(), "%4d-%2d-%2dT%2d:%2d:%2dZ%n", &utc.tm_year, &utc.tm_mon,
                    &utc.tm_mday, &utc.tm_hour, &utc.tm_min, &utc.tm_sec, &consumed) != 6 ||
        consumed != static_cast<int>(owned.size()))
        return std::nullopt;
    // std::tm counts years from 1900 and months from 0, so 2024-05 becomes 124 and 4.
    utc.tm_year -= 1900;
    utc.tm_mon -= 1;
    const std::time_t seconds = timegm(&utc);
    if (seconds == static_cast<std::time_t>(-1)) return std::nullopt;
    const Clock::time_point time = Clock::from_time_t(seconds);
    // timegm normalises out-of-range fields (month 13, day 32); only a canonical text counts.
    if (FormatLaunchDate(time) != owned) return std::nullopt;
    return time;
}

void OpenEventScript::OnStart() {
    engine::log::Debug("[Zuvani SDK] App open event tracked");
    GetScene().GetEngine().KeepAcrossLoads(GetNode());

    auto& prefs = engine::Storage::Prefs();
    const Clock::time_point now = Clock::now();
    if (prefs.GetString(kLaunchDateKey).empty())
        prefs.SetString(kLaunchDateKey, FormatLaunchDate(now));
    const auto launch = ParseLaunchDate(prefs.GetString(kLaunchDateKey));
    if (!launch) return;
    // Whole 24-hour spans count, not calendar days: 25 or 47 hours after the launch give 1, while
    // 23 or 48 do not.
    if (std::chrono::floor<std::chrono::days>(now - *launch) == std::chrono::days{1})
        engine::log::Debug("[Zuvani SDK] Retention event tracked");
}

}  // namespace game
