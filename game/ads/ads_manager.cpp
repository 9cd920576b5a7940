#include "game/ads/ads_manager.h"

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
    std::function<void()> reward = Guarded(std::move(onReward), owner);
    SDKManager& channel = SDKManager::Instance();
    if (channel.IsVideoFlag()) {
        // Set only when a video will be shown, so a refused request never takes the slot
        // from a video still on screen.
        SDKCallBack::Instance().OnRewardVideo = [placement, reward](const std::string& code) {
            if (!IsEarnedRewardCode(code)) {
                engine::log::Debug("ads: rewarded {} not earned (code {})", placement,
                                   code.substr(0, 16));
                return;
            }
            engine::log::Debug("ads: rewarded {} earned", placement);
            PayReward(reward);
        };
        channel.ShowReward();
        return;
    }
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

}  // namespace game
