/*
 * Keeps a running coin total fed by two SDKCallBack slots, one for payments and one for gift
 * codes. The buttons only send requests; coins are added when the result is delivered on a later
 * frame. OnStart fills both slots once, so this panel receives the results until other code
 * assigns them.
 */
#include "game/channel/panels/pay_panel.h"

#include "engine/base/log.h"
#include "engine/reflect/component_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "game/channel/sdk_callback.h"
#include "game/channel/sdk_manager.h"

namespace game {

ENGINE_REGISTER_COMPONENT(PayPanel)

void PayPanel::AddCoins(int coins) {
    CoinCount += coins;
    CoinSum->SetText(std::to_string(CoinCount));
}

void PayPanel::OnStart() {
    SDKCallBack& callbacks = SDKCallBack::Instance();
    callbacks.OnPayResult = [this](int code, const std::string& productId,
                                   const std::string& orderId) {
        if (code == 1) {
            engine::log::Debug("支付失败");
            engine::log::Debug("Payment failed");
        } else if (code == 0) {
            // With a total of 1, a paid "Coin5" raises it to 6 and shows "6". Coins are added
            // before the order is confirmed, since the confirmation tells the channel that the
            // goods were handed over. These ids must match the ones passed to Pay below.
            if (productId == "Coin1") AddCoins(1);
            if (productId == "Coin5") AddCoins(5);
            engine::log::Debug("支付成功");
            engine::log::Debug("Payment successful");
            SDKManager::Instance().SetPropDeliveredComplete(orderId);
        }
    };
    callbacks.OnRedeemResult = [this](int propNumber, const std::string& propType,
                                      const std::string& msg) {
        if (msg != "success") {
            engine::log::Debug("道具下放失败");
            return;
        }
        engine::log::Debug("道具下放成功");
        // Other prop types are logged as delivered but leave the total alone.
        if (propType == "golds") AddCoins(propNumber);
    };
    PayCoin1->OnClick().Add([] { SDKManager::Instance().Pay(1, "Coin1", "default", "default"); });
    PayCoin5->OnClick().Add([] { SDKManager::Instance().Pay(5, "Coin5", "default", "default"); });
    ResertButton->OnClick().Add([this] {
        // The count is cleared along with the text; otherwise the next AddCoins would continue
        // from the old total.
        CoinCount = 0;
        CoinSum->SetText("0");
    });
    ExchangeButton->OnClick().Add([this] {
        if (!GetGiftInputField->GetText().empty())
            SDKManager::Instance().GetGift(GetGiftInputField->GetText());
    });
}

}  // namespace game
