#pragma once
// Process-wide advertising flags of the channel integration. The banner and the large native
// advertisement are never shown together: showing one clears the other's flag, hiding it sets
// the flag again.

namespace game {

struct IvraAdsData {
    IvraAdsData() = delete;

    // False while the large native advertisement is shown.
    static inline bool CanShowBanner = true;
    // False while a banner is shown.
    static inline bool CanShowBigNative = true;
};

}  // namespace game
