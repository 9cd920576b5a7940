#pragma once
// The channel integration's sample ad surfaces, built on IvraManager and IvraAdsData:
// - ADManager shows and hides four placeholder objects on the channel's client events
//   ShowBanner / HideBanner (banner), ShowInter, ShowVideo and ShowBigNative.
// - ShowBanner is the banner drop-in that also writes CanShowBigNative to the debug log.
// - ShowReward registers the reward placement "1" (paid every third view) and, from its
//   control, asks for a rewarded video with a two-minute cool-down that logs "下发奖励".
// - RewardCd counts `_delayTimer` down by one, 1.5 s after it is enabled, logging each step.
// - GetWaitTimer shows the reward cool-down left, every second, in `wait`.

#include "engine/reflect/fields.h"
#include "engine/runtime/routine.h"
#include "engine/scene/component.h"
#include "game/channel/ivra_drop_in_ads.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class ADManager final : public engine::Component {
    ENGINE_COMPONENT(ADManager)
public:
    template <class F>
    static void Reflect(F& f) {
        f.Add("banner", &ADManager::banner).Optional();
        f.Add("inter", &ADManager::inter).Optional();
        f.Add("video", &ADManager::video).Optional();
        f.Add("bigNative", &ADManager::bigNative).Optional();
    }

    engine::Node* banner = nullptr;
    engine::Node* inter = nullptr;
    engine::Node* video = nullptr;
    engine::Node* bigNative = nullptr;

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    void OnClientEvent(std::string_view eventName);
};

class ShowBanner final : public IvraBannerAdsBase {
    ENGINE_COMPONENT(ShowBanner)
public:
    template <class F>
    static void Reflect(F& f) {
        f.Add("bannerCode", &ShowBanner::bannerCode, std::string("0"));
        f.Add("openNeedShowInter", &ShowBanner::openNeedShowInter, false);
        f.Add("closeNeedShowInter", &ShowBanner::closeNeedShowInter, false);
        f.Add("timer", &ShowBanner::timer, 0.0f);
        f.Add("closeNeedShowBigNative", &ShowBanner::closeNeedShowBigNative, false);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
};

class ShowReward final : public engine::Component {
    ENGINE_COMPONENT(ShowReward)
public:
    template <class F>
    static void Reflect(F& f) {
        f.Add("waitTime", &ShowReward::waitTime).Optional();
        f.Add("_sendGiftButton", &ShowReward::_sendGiftButton).Optional();
    }

    engine::Text* waitTime = nullptr;

    void SendGift();
    void AddGold();

protected:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Button* _sendGiftButton = nullptr;
};

class RewardCd final : public engine::Component {
    ENGINE_COMPONENT(RewardCd)
public:
    template <class F>
    static void Reflect(F& f) {
        f.Add("_delayTimer", &RewardCd::_delayTimer, 10.0f);
    }

    float DelayTimer() const { return _delayTimer; }
    void WaitTime();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    float _delayTimer = 10;
    engine::InvokeHandle pending_{};
};

class GetWaitTimer final : public engine::Component {
    ENGINE_COMPONENT(GetWaitTimer)
public:
    template <class F>
    static void Reflect(F& f) {
        f.Add("wait", &GetWaitTimer::wait);
    }

    engine::Text* wait = nullptr;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Show();
    engine::InvokeHandle repeating_{};
};

}  // namespace game
