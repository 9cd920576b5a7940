/*
 * Connects sample objects and controls to the ad layer. ADManager listens to ClientEventDispatcher
 * from start to destruction and switches its placeholder nodes. ShowReward goes the other way: its
 * button adds a listener to RewardEvent, requests a video through IvraManager, and the result
 * comes back as AddGold. RewardCd and GetWaitTimer run timers that start on enabling and are
 * cancelled on disabling.
 */
#include "game/channel/ivra_placeholder_ads.h"

#include <cmath>

#include "engine/base/log.h"
#include "engine/reflect/component_registry.h"
#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/channel/client_event_dispatcher.h"
#include "game/channel/ivra_ads_data.h"
#include "game/channel/ivra_manager.h"

namespace game {
namespace {

constexpr std::string_view kClientEvents[] = {"ShowBanner", "HideBanner", "ShowInter", "ShowVideo",
                                              "ShowBigNative"};
constexpr float kRewardCdFirstSeconds = 1.5f;
constexpr double kGiftCoolDownMinutes = 2;

void Activate(engine::Node* node, bool active) {
    // The placeholder fields are optional, so an unassigned one is skipped.
    if (node) node->SetActive(active);
}

}  // namespace

ENGINE_REGISTER_COMPONENT(ADManager)
ENGINE_REGISTER_COMPONENT(ShowBanner)
ENGINE_REGISTER_COMPONENT(ShowReward)
ENGINE_REGISTER_COMPONENT(RewardCd)
ENGINE_REGISTER_COMPONENT(GetWaitTimer)

void ADManager::OnStart() {
    for (std::string_view name : kClientEvents)
        ClientEventDispatcher::Instance().AddListener(
            name, *this, [this](std::string_view eventName) { OnClientEvent(eventName); });
}

void ADManager::OnDestroy() {
    // Takes back what OnStart added, name by name; the callbacks capture this and must not outlive
    // the component.
    for (std::string_view name : kClientEvents)
        ClientEventDispatcher::Instance().RemoveListener(name, *this);
}

void ADManager::OnClientEvent(std::string_view eventName) {
    if (eventName == "ShowBanner") Activate(banner, true);
    if (eventName == "HideBanner") Activate(banner, false);
    if (eventName == "ShowInter") Activate(inter, true);
    if (eventName == "ShowVideo") Activate(video, true);
    if (eventName == "ShowBigNative") Activate(bigNative, true);
}

void ShowBanner::OnEnable() {
    // The override replaces the drop-in's method, so the base call is what actually shows the
    // banner.
    IvraBannerAdsBase::OnEnable();
    engine::log::Debug("{}", IvraAdsData::CanShowBigNative ? "True" : "False");
}

void ShowBanner::OnDisable() {
    IvraBannerAdsBase::OnDisable();
    engine::log::Debug("{}", IvraAdsData::CanShowBigNative ? "True" : "False");
}

void ShowReward::OnStart() {
    IvraAdsData::RewardAdsCode.emplace_back("1", 3);
}

void ShowReward::OnEnable() {
    // Paired with the removal in OnDisable, so enabling again does not make one press call
    // SendGift twice.
    if (_sendGiftButton) _sendGiftButton->OnClick().Add(this, &ShowReward::SendGift);
}

void ShowReward::OnDisable() {
    if (_sendGiftButton) _sendGiftButton->OnClick().Remove(this, &ShowReward::SendGift);
}

void ShowReward::SendGift() {
    // Added on each press and before the request, because IvraManager empties RewardEvent after
    // each result. This overload names no placement, so a single earned video pays.
    IvraAdsData::RewardEvent.Add(this, &ShowReward::AddGold);
    IvraManager::Instance().ShowReward(true, kGiftCoolDownMinutes);
}

void ShowReward::AddGold() {
    IvraManager::Instance().Log("下发奖励");
}

void RewardCd::OnCreate() {
    engine::log::Debug("RewardCd: created");
}

void RewardCd::OnEnable() {
    engine::log::Debug("RewardCd: enabled");
    // A single call, not a repeating one: each enabling takes one step if it lasts 1.5 seconds.
    // The counter is not reset, so 10 becomes 9 and the next enabling gives 8.
    pending_ = Invoke(kRewardCdFirstSeconds, [this] { WaitTime(); });
}

void RewardCd::OnDisable() {
    engine::log::Debug("RewardCd: disabled");
    CancelInvoke(pending_);
    pending_ = {};
}

void RewardCd::WaitTime() {
    _delayTimer -= 1;
    engine::log::Debug("RewardCd: {}", _delayTimer);
    // A tolerance instead of a comparison with 0, as a fractional start value may not reach it
    // exactly.
    if (std::abs(_delayTimer) < 0.01f) {
        CancelInvoke(pending_);
        pending_ = {};
    }
}

void GetWaitTimer::OnEnable() {
    repeating_ = InvokeRepeating(0, 1, [this] { Show(); });
}

void GetWaitTimer::OnDisable() {
    CancelInvoke(repeating_);
    repeating_ = {};
}

void GetWaitTimer::Show() {
    // Without a cool-down the text is set to empty, which clears the last time shown.
    if (wait) wait->SetText(IvraManager::Instance().GetRewardWaitTimer().value_or(""));
}

}  // namespace game
