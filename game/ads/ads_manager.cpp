#include "game/ads/ads_manager.h"

#include <string_view>

#include "engine/base/log.h"
#include "engine/events/event_bus.h"
#include "engine/reflect/component_registry.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"
#include "engine/storage/storage_transaction.h"
#include "game/ads/desktop_ad_mediation.h"
#include "game/channel/sdk_callback.h"
#include "game/channel/sdk_manager.h"
#include "game/core/data_controller.h"
#include "game/core/messages_keys.h"

namespace game {
namespace {

engine::Weak<AdsManager> gInstance;
// The manager whose request the channel's rewarded-video slot answers.
engine::Weak<AdsManager> gRewardAsker;

// Guards a reward callback against its requester being destroyed before the answer.
std::function<void()> Guarded(std::function<void()> onReward, const engine::Object* owner) {
    if (!owner) return onReward;
    return [onReward = std::move(onReward), life = owner->LifeToken()] {
        if (!life.expired() && onReward) onReward();
    };
}

// What a reward grants often takes several writes (the thing and that it was granted): they
// are stored as one step.
void PayReward(const std::function<void()>& reward) {
    if (!reward) return;
    engine::StorageTransaction step;
    reward();
}

}  // namespace

ENGINE_REGISTER_COMPONENT(AdsManager)

AdsManager& AdsManager::Instance() {
    if (AdsManager* live = gInstance.Get()) return *live;
    engine::Engine& engine = engine::Engine::Current();
    engine::Node* node = engine.ActiveScene().CreateNode("AdsManager");
    AdsManager* manager = node->AddComponent<AdsManager>();
    engine.KeepAcrossLoads(*node);
    return *manager;
}

void AdsManager::OnCreate() {
    if (!gInstance) gInstance = this;
    if (!_mediation) _mediation = std::make_unique<DesktopAdMediation>();
    // A player who owns the remove-ads purchase sees no interstitial from the first one on.
    _adsRemoved = DataController::IsAdsRemoved();
}

void AdsManager::SetMediation(std::unique_ptr<AdMediation> mediation) {
    _mediation = std::move(mediation);
}

void AdsManager::ShowInter(const std::string& placement) {
    if (_adsRemoved || !_mediation || !_mediation->IsInitialized() ||
        !_mediation->IsInterstitialReady())
        return;
    engine::log::Debug("ads: interstitial {}", placement);
    _mediation->ShowInterstitial(placement, [life = LifeToken(), this] {
        if (!life.expired()) OnInterstitialDismissed();
    });
}

void AdsManager::OnInterstitialDismissed() {
    if (_removeAdsOfferSent || DataController::IsAdsRemoved()) return;
    _removeAdsOfferSent = true;
    engine::EventBus::Instance().Broadcast(MessagesKeys::SHOW_REMOVE_ADS_OFFER);
}

void AdsManager::ShowRewardVideo(const std::string& placement, std::function<void()> onReward,
                                 const engine::Object* owner) {
    SDKManager& channel = SDKManager::Instance();
    if (channel.IsVideoFlag()) {
        // Set only when a video will be shown, so a refused request never takes the slot
        // from a video still on screen. The request stays here and the slot only finds its
        // way back, so setting, delivering and calling it never reach the heap.
        _channelReward.placement = placement;
        _channelReward.reward = std::move(onReward);
        _channelReward.owner = owner ? owner->LifeToken() : std::weak_ptr<const char>();
        _channelReward.guarded = owner != nullptr;
        gRewardAsker = this;
        SDKCallBack::Instance().OnRewardVideo = [](const std::string& code) {
            if (AdsManager* asker = gRewardAsker.Get()) asker->OnChannelReward(code);
        };
        channel.ShowReward();
        return;
    }
    std::function<void()> reward = Guarded(std::move(onReward), owner);
    if (_mediation && _mediation->IsInitialized() && _mediation->IsRewardedReady()) {
        _mediation->ShowRewarded(placement, [placement, reward](bool earned) {
            if (!earned) return;
            engine::log::Debug("ads: rewarded {} earned", placement);
            PayReward(reward);
            engine::EventBus::Instance().Broadcast(MessagesKeys::RESET_INTERS_INTERVALS);
        });
        return;
    }
    engine::log::Debug("ads: no rewarded video for {}", placement);
}

void AdsManager::OnChannelReward(const std::string& code) {
    if (!IsEarnedRewardCode(code)) {
        engine::log::Debug("ads: rewarded {} not earned (code {})", _channelReward.placement,
                           std::string_view(code).substr(0, 16));
        return;
    }
    engine::log::Debug("ads: rewarded {} earned", _channelReward.placement);
    if (_channelReward.guarded && _channelReward.owner.expired()) return;
    // A copy: what the reward does may ask for the next video, which replaces the request.
    const std::function<void()> reward = _channelReward.reward;
    PayReward(reward);
}

}  // namespace game
