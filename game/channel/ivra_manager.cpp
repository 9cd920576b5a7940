/*
 * Passes ad requests on to SDKManager and decides what surrounds them: which ad gives way to
 * which, when a rewarded video pays and how long the next one waits. A reward request leaves a
 * handler in SDKCallBack; the result returns through it to OnRewardResult, which updates the wait
 * and view count in Prefs, then fires or just empties IvraAdsData::RewardEvent. Listeners must
 * therefore be added to that event anew for each request. The wait is stored as local date-time
 * text and read back through StoredWaitTime.
 */
#include "game/channel/ivra_manager.h"

#include <cstdio>
#include <ctime>

#include "engine/base/log.h"
#include "engine/reflect/component_registry.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"
#include "engine/storage/storage.h"
#include "engine/storage/storage_transaction.h"
#include "game/channel/ivra_ads_data.h"
#include "game/channel/ivra_mask_word_manager.h"
#include "game/channel/sdk_callback.h"
#include "game/channel/sdk_manager.h"

namespace game {
namespace {

// Does not own the manager; when it yields nothing, Instance() builds a new node and component.
engine::Weak<IvraManager> gInstance;

// The paying result of the channel's rewarded videos.
constexpr std::string_view kEarned = "1";

}  // namespace

ENGINE_REGISTER_COMPONENT(IvraManager)

IvraManager& IvraManager::Instance() {
    if (IvraManager* live = gInstance.Get()) return *live;
    engine::Engine& engine = engine::Engine::Current();
    engine::Node* node = engine.ActiveScene().CreateNode("IvraManager");
    IvraManager* manager = node->AddComponent<IvraManager>();
    engine.KeepAcrossLoads(*node);
    gInstance = manager;
    return *manager;
}

void IvraManager::Log(std::string_view text) const {
    if (canIvraDebug) engine::log::Debug("Ivra日志：{}", text);
}

void IvraManager::LogError(std::string_view text) const {
    if (canIvraDebug) engine::log::Error("Ivra警告：{}", text);
}

void IvraManager::ShowBanner() {
    ShowBanner("0");
}

void IvraManager::ShowBanner(const std::string& msg) {
    // With CanShowBanner false the two ads exclude each other, so the large native one comes down
    // before the banner goes up. ShowBigNative mirrors this with its own flag.
    if (!IvraAdsData::CanShowBanner) SDKManager::Instance().HideBigNative();
    SDKManager::Instance().ShowBanner(msg);
    Log("展示banner");
}

void IvraManager::HideBanner() {
    SDKManager::Instance().HidenBanner();
    Log("隐藏banner");
}

void IvraManager::ShowBigNative() {
    if (!IvraAdsData::CanShowBigNative) SDKManager::Instance().HidenBanner();
    SDKManager::Instance().ShowBigNative();
    Log("展示大图");
}

void IvraManager::HideBigNative() {
    SDKManager::Instance().HideBigNative();
    // The banner comes back with code "0", whatever code was shown before.
    ShowBanner();
    Log("隐藏大图");
}

void IvraManager::ShowInter() {
    SDKManager::Instance().ShowInters();
    Log("播放插屏");
}

void IvraManager::ShowInter(float delay) {
    Invoke(delay, [this] { ShowInter(); });
}

void IvraManager::ShowReward(bool needCd, double rewardCd) {
    // Set before the video is requested, so that even an immediate result finds it. Both overloads
    // use this one slot, and a later request replaces the handler of an earlier one.
    SDKCallBack::Instance().OnRewardVideo = [this, needCd, rewardCd](const std::string& code) {
        OnRewardResult(code, std::nullopt, needCd, rewardCd);
    };
    SDKManager::Instance().ShowReward();
}

void IvraManager::ShowReward(const std::string& adsCode, bool needCd, double rewardCd) {
    SDKCallBack::Instance().OnRewardVideo = [this, adsCode, needCd,
                                             rewardCd](const std::string& code) {
        OnRewardResult(code, adsCode, needCd, rewardCd);
    };
    SDKManager::Instance().ShowReward();
}

void IvraManager::OnRewardResult(const std::string& code, std::optional<std::string> adsCode,
                                 bool needCd, double rewardCd) {
    // The wait, the view count and what the reward grants are stored as one step.
    engine::StorageTransaction step;
    if (needCd) SetWatchAdsTime(rewardCd);
    if (code != kEarned) {
        // Listeners go on failure too; left in place, they would be paid by the next successful
        // video.
        IvraAdsData::RewardEvent.RemoveAll();
        Log("激励视频播放失败");
        return;
    }
    Log("激励视频播放成功");
    if (!adsCode) {
        IvraAdsData::RewardEvent.Invoke();
        IvraAdsData::RewardEvent.RemoveAll();
        return;
    }
    // Counts this view before OnReward reads the number. For a placement that needs 3, a stored 2
    // becomes 3, the event fires and the count returns to 0; a stored 1 becomes 2 and the
    // listeners are dropped unpaid.
    SetWatchAdsNumber(*adsCode, false);
    const bool pays = OnReward(*adsCode);
    Log(std::string("判断是否达成下发奖励条件：") + (pays ? "True" : "False"));
    if (pays) IvraAdsData::RewardEvent.Invoke();
    IvraAdsData::RewardEvent.RemoveAll();
    if (pays) SetWatchAdsNumber(*adsCode, true);
}

bool IvraManager::OnReward(const std::string& adsCode) const {
    const int watched = engine::Storage::Prefs().GetInt(adsCode);
    // One matching entry is enough, so if a code is listed twice the lower number decides.
    for (const IvraAdsData::IvraReward& reward : IvraAdsData::RewardAdsCode)
        if (reward.RewardCode == adsCode && watched >= reward.OnRewardNumber) return true;
    return false;
}

void IvraManager::SetWatchAdsNumber(const std::string& adsCode, bool init) {
    auto& prefs = engine::Storage::Prefs();
    if (init) {
        prefs.SetInt(adsCode, 0);
        Log("重置播放次数");
    } else {
        prefs.SetInt(adsCode, prefs.GetInt(adsCode) + 1);
    }
    Log("广告点：" + adsCode + "-------已播放次数：" + std::to_string(prefs.GetInt(adsCode)));
}

void IvraManager::SetWatchAdsTime(double rewardCd) {
    // The ratio of 60 makes rewardCd a number of minutes, fractions included: 1.5 becomes 90
    // seconds.
    const auto wait = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double, std::ratio<60>>(rewardCd));
    engine::Storage::Prefs().SetString(kRewardWaitKey, FormatWaitTime(now_() + wait));
}

std::optional<IvraManager::Clock::time_point> IvraManager::StoredWaitTime() const {
    auto& prefs = engine::Storage::Prefs();
    // No stored wait and an unreadable one both give nullopt, which the callers take as "no
    // cool-down".
    if (!prefs.HasKey(kRewardWaitKey)) return std::nullopt;
    const std::string text = prefs.GetString(kRewardWaitKey);
    const auto until = ParseWaitTime(text);
    // A damaged value must not lock the player out of rewarded videos.
    if (!until && text != warnedWaitText_) {
        // Keeping the text instead of a flag means a different damaged value is reported as well.
        warnedWaitText_ = text;
        engine::log::Warn("{}: '{}' is not a date-time; rewarded videos do not cool down",
                          kRewardWaitKey, text.substr(0, 64));
    }
    return until;
}

bool IvraManager::CanShowReward() const {
    const auto until = StoredWaitTime();
    // Strictly later: at the stored moment itself the video is still held back, in step with
    // GetRewardWaitTimer.
    return !until || now_() > *until;
}

std::optional<std::string> IvraManager::GetRewardWaitTimer() const {
    const auto until = StoredWaitTime();
    if (!until || now_() > *until) return std::nullopt;
    // Fractions of a second are cut off: 125.9 s left gives "02:05". So does 3725 s, whose 62
    // minutes wrap to 2.
    const auto left = std::chrono::duration_cast<std::chrono::seconds>(*until - now_()).count();
    // The minutes and seconds components, as a time span shows them (hours drop out).
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", static_cast<int>(left / 60 % 60),
                  static_cast<int>(left % 60));
    return std::string(text);
}

std::string IvraManager::CheckMaskWord(const std::string& field) const {
    // Compares whole texts with case respected, unlike IvraMaskWordManager::Contains, which
    // searches inside the text and ignores Latin case.
    for (const IvraMaskWord& word : IvraMaskWordManager::Instance().dataArray)
        if (word.field == field) return "**";
    return field;
}

void IvraManager::TurnPollBanner(bool show, float showTimer, float delayTimer) {
    // Stops the running schedule first, so turning polling on twice restarts it instead of leaving
    // two timers, the first of which could no longer be cancelled.
    CancelInvoke(pollBanner_);
    pollBanner_ = {};
    // showTimer is the delay before the first call, delayTimer the gap between later ones.
    if (show) pollBanner_ = InvokeRepeating(showTimer, delayTimer, [this] { ShowBanner(); });
}

void IvraManager::TurnPollInter(bool show, float showTimer, float delayTimer) {
    CancelInvoke(pollInter_);
    pollInter_ = {};
    if (show) pollInter_ = InvokeRepeating(showTimer, delayTimer, [this] { ShowInter(); });
}

std::string IvraManager::FormatWaitTime(Clock::time_point time) {
    const std::time_t seconds = Clock::to_time_t(time);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[32];
    std::strftime(text, sizeof text, "%m/%d/%Y %H:%M:%S", &local);
    return text;
}

std::optional<IvraManager::Clock::time_point> IvraManager::ParseWaitTime(std::string_view text) {
    if (text.size() > 24) return std::nullopt;
    const std::string owned(text);
    std::tm local{};
    int consumed = 0;
    // %n records how many characters were read and is not counted among the 6 results; comparing
    // it with the length refuses trailing text such as " PM".
    if (std::sscanf(owned.c_str(), "%2d/%2d/%4d %2d:%2d:%2d%n", &local.tm_mon, &local.tm_mday,
                    &local.tm_year, &local.tm_hour, &local.tm_min, &local.tm_sec, &consumed) != 6 ||
        consumed != static_cast<int>(owned.size()))
        return std::nullopt;
    // std::tm counts years from 1900 and months from 0, so 03/05/2025 becomes year 125, month 2.
    local.tm_year -= 1900;
    local.tm_mon -= 1;
    // Lets mktime work out daylight saving. A fixed 0 would move summer times by an hour, and the
    // comparison with the formatted text would then refuse them.
    local.tm_isdst = -1;
    const std::time_t seconds = std::mktime(&local);
    if (seconds == static_cast<std::time_t>(-1)) return std::nullopt;
    const Clock::time_point time = Clock::from_time_t(seconds);
    // mktime normalises out-of-range fields (month 13, 25 o'clock); only a canonical text counts.
    if (FormatWaitTime(time) != owned) return std::nullopt;
    return time;
}

}  // namespace game
