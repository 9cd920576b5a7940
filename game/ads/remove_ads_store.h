#pragma once
// The store purchase of the remove-ads product (the first product of the purchase
// configuration). On the desktop the store's sheet is the desktop channel's payment sheet.
// A confirmed purchase stores "isAdsRemoved", removes the ad manager's advertisements and
// broadcasts ON_ADS_REMOVED; a cancelled one changes nothing.

namespace game {

class RemoveAdsStore {
public:
    RemoveAdsStore() = delete;

    // Opens the store's sheet; nothing happens while another sheet is open, or when ads are
    // already removed.
    static void Purchase();
};

}  // namespace game
