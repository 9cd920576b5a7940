/*
 * Sells the first configured product through the desktop payment dialog and applies the result in
 * the dialog's callback. Purchase returns without waiting for the answer, so the callback carries
 * its own copy of the product id.
 */
#include "game/ads/remove_ads_store.h"

#include "engine/base/log.h"
#include "engine/events/event_bus.h"
#include "engine/localisation/localisation.h"
#include "game/ads/ads_manager.h"
#include "game/ads/purchase_config.h"
#include "game/channel/desktop/desktop_payment_dialog.h"
#include "game/core/data_controller.h"
#include "game/core/messages_keys.h"

namespace game {

void RemoveAdsStore::Purchase() {
    if (DataController::IsAdsRemoved()) return;
    const PurchaseConfig& config = PurchaseConfig::Get();
    if (config.products.empty()) {
        engine::log::Error("remove ads: the purchase configuration lists no product");
        return;
    }
    const PurchaseProduct& product = config.products.front();
    DesktopPaymentDialog::Instance().Open(
        FormatPrice(product.price), engine::Translate("No ads"),
        [id = product.productId](bool confirmed) {
            if (!confirmed) {
                engine::log::Info("remove ads: purchase of {} cancelled", id);
                return;
            }
            // The stored flag and the manager's own flag are both set before the broadcast, so
            // listeners to ON_ADS_REMOVED find ads already removed in either place.
            DataController::SetIsAdsRemoved(true);
            AdsManager::Instance().RemoveAds();
            engine::log::Info("remove ads: {} purchased", id);
            engine::EventBus::Instance().Broadcast(MessagesKeys::ON_ADS_REMOVED);
        });
}

}  // namespace game
