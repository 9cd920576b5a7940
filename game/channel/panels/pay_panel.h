#pragma once
// The channel test screen's payment tab: two coin products, a reset, and a gift-code exchange;
// paid coins are counted in CoinCount and shown in CoinSum. Each paid order is confirmed as
// delivered.

#include "engine/reflect/fields.h"
#include "engine/scene/component.h"

namespace engine {
class Button;
class InputField;
class Text;
}  // namespace engine

namespace game {

class PayPanel final : public engine::Component {
    ENGINE_COMPONENT(PayPanel)
public:
    template <class F>
    static void Reflect(F& f) {
        f.Add("PayCoin1", &PayPanel::PayCoin1);
        f.Add("PayCoin5", &PayPanel::PayCoin5);
        f.Add("ResertButton", &PayPanel::ResertButton);
        f.Add("GetGiftInputField", &PayPanel::GetGiftInputField);
        f.Add("ExchangeButton", &PayPanel::ExchangeButton);
        f.Add("CoinSum", &PayPanel::CoinSum);
    }

    engine::Button* PayCoin1 = nullptr;
    engine::Button* PayCoin5 = nullptr;
    engine::Button* ResertButton = nullptr;
    engine::InputField* GetGiftInputField = nullptr;
    engine::Button* ExchangeButton = nullptr;
    engine::Text* CoinSum = nullptr;
    int CoinCount = 0;

protected:
    void OnStart() override;

private:
    void AddCoins(int coins);
};

}  // namespace game
