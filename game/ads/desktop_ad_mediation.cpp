/*
 * Backs the ad mediation interface with the desktop channel's overlay, which serves interstitials
 * and rewarded videos alike. Readiness is the same screen check for both, and the settings given
 * at construction decide how long each overlay is asked to run.
 */
#include "game/ads/desktop_ad_mediation.h"

#include "game/channel/desktop/desktop_ad_overlay.h"
#include "game/channel/desktop/desktop_channel_node.h"

namespace game {

bool DesktopAdMediation::IsInterstitialReady() const {
    return IsDesktopScreenFree();
}

void DesktopAdMediation::ShowInterstitial(const std::string& /*placement*/,
                                          std::function<void()> onDismissed) {
    DesktopAdOverlay::Instance().Show(DesktopAdKind::Interstitial, settings_.interstitialSeconds,
                                      [done = std::move(onDismissed)](bool) {
                                          // The overlay reports an earned flag for either kind; an
                                          // interstitial has no reward, so the flag is dropped and
                                          // an empty callback is tolerated.
                                          if (done) done();
                                      });
}

bool DesktopAdMediation::IsRewardedReady() const {
    return IsDesktopScreenFree();
}

void DesktopAdMediation::ShowRewarded(const std::string& /*placement*/,
                                      std::function<void(bool earned)> onFinished) {
    DesktopAdOverlay::Instance().Show(DesktopAdKind::Rewarded, settings_.rewardedSeconds,
                                      std::move(onFinished));
}

}  // namespace game
