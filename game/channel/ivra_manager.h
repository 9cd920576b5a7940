#pragma once
// The channel partner's advertising layer that the game's screens use: banner, large native
// and interstitial with their mutual rules, rewarded videos with a cool-down and per-placement
// view counts, the mask-word check and its own debug lines. Delayed and repeating calls are
// timers on its object, which survives scene loads, so a polling schedule started in one scene
// runs until it is turned off.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/component.h"

namespace game {

class IvraManager final : public engine::Component {
    ENGINE_COMPONENT(IvraManager)
public:
    using Clock = std::chrono::system_clock;
    static constexpr std::string_view kRewardWaitKey = "IvraRewardAdsWaitTimer";

    // On first use creates the object "IvraManager" with the component, kept across loads.
    static IvraManager& Instance();

    // Writes "Ivra日志：" / "Ivra警告：" lines when set.
    bool canIvraDebug = false;

    void ShowBanner();
    void ShowBanner(const std::string& msg);
    void HideBanner();
    void ShowBigNative();
    void HideBigNative();
    void ShowInter();
    void ShowInter(float delay);

    // Plays a rewarded video; when it pays, IvraAdsData::RewardEvent is heard. With `needCd`
    // the next video waits `rewardCd` minutes, whatever the result.
    void ShowReward(bool needCd, double rewardCd);
    // The same for a placement of IvraAdsData::RewardAdsCode, which pays only after its number
    // of views; a placement not listed never pays.
    void ShowReward(const std::string& adsCode, bool needCd, double rewardCd);
    bool OnReward(const std::string& adsCode) const;
    void SetWatchAdsNumber(const std::string& adsCode, bool init);
    void SetWatchAdsTime(double rewardCd);
    bool CanShowReward() const;
    // "mm:ss" left of the cool-down; none when a video may be shown.
    std::optional<std::string> GetRewardWaitTimer() const;

    // "**" for a text that is, whole and exactly, a word of the mask list.
    std::string CheckMaskWord(const std::string& field) const;

    void TurnPollBanner(bool show, float showTimer, float delayTimer);
    void TurnPollInter(bool show, float showTimer, float delayTimer);

    void Log(std::string_view text) const;
    void LogError(std::string_view text) const;

    // The cool-down's date-time text, in the invariant culture's default form (local time):
    // "MM/dd/yyyy HH:mm:ss". Parsing refuses anything else.
    static std::string FormatWaitTime(Clock::time_point time);
    static std::optional<Clock::time_point> ParseWaitTime(std::string_view text);

    // Tests move time on without waiting for it.
    void SetClock(Clock::time_point (*now)()) { now_ = now; }

private:
    void OnRewardResult(const std::string& code, std::optional<std::string> adsCode, bool needCd,
                        double rewardCd);
    std::optional<Clock::time_point> StoredWaitTime() const;

    Clock::time_point (*now_)() = &Clock::now;
    // A damaged cool-down is reported once, not on every look.
    mutable std::optional<std::string> warnedWaitText_;
    engine::InvokeHandle pollBanner_{};
    engine::InvokeHandle pollInter_{};
};

}  // namespace game
