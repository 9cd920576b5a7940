#pragma once
// Process-wide advertising data of the channel integration. The banner and the large native
// advertisement are never shown together: showing one clears the other's flag, hiding it sets
// the flag again. Reward placements listed in RewardAdsCode pay only after a number of views.

#include <string>
#include <vector>

#include "engine/events/signal.h"

namespace game {

struct IvraAdsData {
    IvraAdsData() = delete;

    struct IvraReward {
        IvraReward(std::string rewardCode, int onRewardNumber)
            : RewardCode(std::move(rewardCode)), OnRewardNumber(onRewardNumber) {}
        std::string RewardCode;
        // Views needed before the reward is paid.
        int OnRewardNumber;
    };

    static inline std::vector<IvraReward> RewardAdsCode;
    // Heard when a rewarded video pays; emptied after every rewarded-video result.
    static inline engine::Signal<> RewardEvent;
    // False while the large native advertisement is shown.
    static inline bool CanShowBanner = true;
    // False while a banner is shown.
    static inline bool CanShowBigNative = true;
};

}  // namespace game
