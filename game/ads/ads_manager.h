#pragma once
// The publisher's ad manager: interstitials and rewarded videos by placement name, and the
// ads-removed state. Rewarded videos go to the channel through the SDK facade and are earned
// on the codes "1" and "106"; when the channel has no video, the ad manager's own mediation
// serves one. Interstitials come from its own mediation.
//
// Events it sends: RESET_INTERS_INTERVALS when a rewarded video of its own mediation is
// earned, and SHOW_REMOVE_ADS_OFFER once per run, when the first interstitial is dismissed
// while the game's "isAdsRemoved" is not set.

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/component.h"
#include "game/ads/ad_mediation.h"

namespace game {

class AdsManager final : public engine::Component {
    ENGINE_COMPONENT(AdsManager)
public:
    // On first use creates the object "AdsManager" with this platform's mediation and keeps it
    // across scene loads.
    static AdsManager& Instance();

    // Shows an interstitial if one can be shown now: nothing when the mediation is not
    // initialised, when ads are removed or when none is loaded. It never reports back.
    void ShowInter(const std::string& placement);
    // `onReward` runs only when the reward is earned, and not at all when `owner` (if given)
    // has been destroyed meanwhile.
    void ShowRewardVideo(const std::string& placement, std::function<void()> onReward,
                         const engine::Object* owner = nullptr);

    void RemoveAds() { _adsRemoved = true; }
    void SetAdsRemoved(bool removed) { _adsRemoved = removed; }
    bool IsAdsRemoved() const { return _adsRemoved; }

    // Puts another mediation behind the manager (a platform's start-up, tests).
    void SetMediation(std::unique_ptr<AdMediation> mediation);

    static bool IsEarnedRewardCode(const std::string& code) { return code == "1" || code == "106"; }

protected:
    void OnCreate() override;

private:
    // A rewarded video asked of the channel, answered through its slot.
    struct ChannelReward {
        std::string placement;
        std::function<void()> reward;
        std::weak_ptr<const char> owner;  // the requester's life, when it gave one
        bool guarded = false;
    };

    void OnInterstitialDismissed();
    void OnChannelReward(const std::string& code);

    std::unique_ptr<AdMediation> _mediation;
    ChannelReward _channelReward;
    bool _adsRemoved = false;
    bool _removeAdsOfferSent = false;
};

}  // namespace game
