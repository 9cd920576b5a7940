/*
 * Writes the wallet's balance into the label and pulses the label's parent on each change.
 */
#include "game/economy/currency_canvas.h"

#include "engine/events/event_bus.h"
#include "engine/reflect/component_registry.h"
#include "engine/scene/node.h"
#include "engine/tween/tweens.h"
#include "engine/ui/text.h"
#include "game/core/messages_keys.h"
#include "game/economy/money_text.h"
#include "game/economy/wallet.h"

namespace game {

ENGINE_REGISTER_COMPONENT(CurrencyCanvas)

void CurrencyCanvas::OnStart() {
    // Without a label there is no background either, and UpdateCurrency then does nothing.
    if (_text) _background = _text->GetNode().Parent();
    UpdateCurrency();
}

void CurrencyCanvas::OnEnable() {
    engine::EventBus::Instance().AddListener(MessagesKeys::ON_CURRENCY_CHANGED, this,
                                             &CurrencyCanvas::UpdateCurrency);
}

void CurrencyCanvas::OnDisable() {
    engine::EventBus::Instance().RemoveListener(MessagesKeys::ON_CURRENCY_CHANGED, this,
                                                &CurrencyCanvas::UpdateCurrency);
}

void CurrencyCanvas::UpdateCurrency() {
    if (_text) _text->SetText(MoneyText(Wallet::Balance(), MoneyStyle::Bare));
    if (!_background) return;
    // Back to full size before the new pulse: a change arriving at 1.03 would otherwise start from
    // there, and quick changes would never begin from rest.
    _background->SetLocalScale(engine::Vec3::One());
    engine::tween::Kill(*_background);
    // Grows to 1.05 in 0.05 seconds and shrinks back in another 0.05.
    engine::tween::Scale(*_background, kPulseScale, kPulseSeconds).OnComplete([this] {
        if (_background) engine::tween::Scale(*_background, 1.0f, kPulseSeconds);
    });
}

}  // namespace game
