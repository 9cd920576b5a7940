/*
 * Replaces a real ad provider in tests. A Show call appends a line such as "rewarded Booster" to
 * the test's log and keeps the callback until the test finishes the ad. The flags are only
 * reported, not checked by the Show calls, so holding back an unready ad is up to the caller.
 */
#pragma once
// A mediation that records what it is asked to show and lets the test finish each
// advertisement.

#include <functional>
#include <string>
#include <vector>

#include "game/ads/ad_mediation.h"

namespace ads_test {

class RecordingMediation final : public game::AdMediation {
public:
    explicit RecordingMediation(std::vector<std::string>& shown) : shown_(shown) {}

    bool initialized = true;
    bool interstitialReady = true;
    bool rewardedReady = true;

    bool IsInitialized() const override { return initialized; }
    bool IsInterstitialReady() const override { return interstitialReady; }
    void ShowInterstitial(const std::string& placement,
                          std::function<void()> onDismissed) override {
        shown_.push_back("inter " + placement);
        dismiss_ = std::move(onDismissed);
    }
    bool IsRewardedReady() const override { return rewardedReady; }
    void ShowRewarded(const std::string& placement, std::function<void(bool)> onFinished) override {
        shown_.push_back("rewarded " + placement);
        finish_ = std::move(onFinished);
    }

    void DismissInterstitial() {
        // The slot is emptied before the call, so a callback may request another ad, and a second
        // dismissal does nothing.
        if (auto done = std::exchange(dismiss_, nullptr)) done();
    }
    void FinishRewarded(bool earned) {
        if (auto done = std::exchange(finish_, nullptr)) done(earned);
    }

private:
    // Owned by the test and must outlive every Show call.
    std::vector<std::string>& shown_;
    std::function<void()> dismiss_;
    std::function<void(bool)> finish_;
};

}  // namespace ads_test
