/*
 * Takes the remove-ads purchase through the desktop payment dialog, and checks price formatting
 * and the loading of the purchase config. Purchase only opens the dialog; Confirm or Cancel
 * settles it. The outcome is read in three places that must agree: DataController, the ads manager
 * and the count of ON_ADS_REMOVED events kept by the fixture.
 */
#include "game/ads/remove_ads_store.h"

#include <gtest/gtest.h>

#include "engine/events/event_bus.h"
#include "game/ads/ads_manager.h"
#include "game/ads/purchase_config.h"
#include "game/channel/desktop/desktop_payment_dialog.h"
#include "game/core/data_controller.h"
#include "game/core/messages_keys.h"
#include "tests/game/channel/channel_test_support.h"
#include "tests/support/test_world.h"

namespace {

using game::DesktopPaymentDialog;

class RemoveAdsStoreTest : public ::testing::Test {
protected:
    RemoveAdsStoreTest() {
        engine::EventBus::Instance().AddListener(game::MessagesKeys::ON_ADS_REMOVED,
                                                 std::function<void()>([this] { ++removed; }));
    }
    testing_support::TestWorld world;
    int removed = 0;
};

TEST_F(RemoveAdsStoreTest, AConfirmedPurchaseRemovesAdsForGood) {
    game::RemoveAdsStore::Purchase();
    ASSERT_TRUE(DesktopPaymentDialog::Instance().IsOpen());
    EXPECT_EQ(DesktopPaymentDialog::Instance().PriceText(), "$5.99");
    DesktopPaymentDialog::Instance().Confirm();
    // No frame is stepped after Confirm, so both flags and the event must be in place by the time
    // it returns.
    EXPECT_TRUE(game::DataController::IsAdsRemoved());
    EXPECT_TRUE(game::AdsManager::Instance().IsAdsRemoved());
    EXPECT_EQ(removed, 1);
    game::RemoveAdsStore::Purchase();
    EXPECT_FALSE(DesktopPaymentDialog::Instance().IsOpen()) << "nothing left to buy";
}

TEST_F(RemoveAdsStoreTest, ACancelledPurchaseChangesNothing) {
    game::RemoveAdsStore::Purchase();
    DesktopPaymentDialog::Instance().Cancel();
    EXPECT_FALSE(game::DataController::IsAdsRemoved());
    EXPECT_FALSE(game::AdsManager::Instance().IsAdsRemoved());
    EXPECT_EQ(removed, 0);
}

TEST(PurchaseConfig, PricesShowAsTheStoreShowsThem) {
    EXPECT_EQ(game::FormatPrice(5.99), "$5.99");
    EXPECT_EQ(game::FormatPrice(9.99), "$9.99");
    EXPECT_EQ(game::FormatPrice(10), "$10");
    // The sum is 0.30000000000000004 as a double, so the price has to be rounded before trailing
    // digits are dropped.
    EXPECT_EQ(game::FormatPrice(0.1 + 0.2), "$0.3");
}

TEST(PurchaseConfig, AnUnusableEntryIsNamed) {
    channel_test::DataDirectory dir;
    const std::string file = dir.File("config.json");
    // The first product is valid and the second has text for a price, so the error names index 1,
    // counting from zero. The empty list afterwards shows that a failed load does not hand over
    // the valid half.
    channel_test::WriteFile(file, R"({"products": [{"productId": "a", "price": 1},
                                                  {"productId": "b", "price": "free"}]})");
    game::PurchaseConfig config;
    std::string error;
    EXPECT_FALSE(game::PurchaseConfig::Load(file, config, error));
    EXPECT_NE(error.find("products[1].price must be a number"), std::string::npos) << error;
    EXPECT_TRUE(config.products.empty());
}

}  // namespace
