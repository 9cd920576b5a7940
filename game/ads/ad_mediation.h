#pragma once
// The ad manager's own mediation service: the network that fills its interstitials, and its
// rewarded videos when the channel has none.

#include <functional>
#include <string>

namespace game {

class AdMediation {
public:
    virtual ~AdMediation() = default;

    virtual bool IsInitialized() const = 0;
    virtual bool IsInterstitialReady() const = 0;
    // `onDismissed` runs once the player has left the interstitial.
    virtual void ShowInterstitial(const std::string& placement,
                                  std::function<void()> onDismissed) = 0;
    virtual bool IsRewardedReady() const = 0;
    // `onFinished` runs once, with whether the reward was earned.
    virtual void ShowRewarded(const std::string& placement,
                              std::function<void(bool earned)> onFinished) = 0;
};

}  // namespace game
