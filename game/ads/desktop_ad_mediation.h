#pragma once
// The mediation of the desktop edition: its advertisements are the desktop channel's
// full-screen overlays, ready whenever no other one is up.

#include "game/ads/ad_mediation.h"

namespace game {

struct DesktopMediationSettings {
    float interstitialSeconds = 5.0f;
    float rewardedSeconds = 15.0f;
};

class DesktopAdMediation final : public AdMediation {
public:
    explicit DesktopAdMediation(DesktopMediationSettings settings = {}) : settings_(settings) {}

    bool IsInitialized() const override { return true; }
    bool IsInterstitialReady() const override;
    void ShowInterstitial(const std::string& placement, std::function<void()> onDismissed) override;
    bool IsRewardedReady() const override;
    void ShowRewarded(const std::string& placement,
                      std::function<void(bool earned)> onFinished) override;

private:
    DesktopMediationSettings settings_;
};

}  // namespace game
