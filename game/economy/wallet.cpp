/*
 * Reads and changes the stored currency, announcing each completed spend, and an earning when
 * asked to.
 */
#include "game/economy/wallet.h"

#include <limits>

#include "engine/events/event_bus.h"
#include "game/core/data_controller.h"
#include "game/core/messages_keys.h"

namespace game {

int Wallet::Balance() {
    return DataController::Currency();
}

void Wallet::Earn(int amount, bool announce) {
    if (amount <= 0) return;
    const int balance = Balance();
    // Compared before adding, so the sum cannot overflow: with 2147483640 held, room is 7 and
    // earning 10 adds 7.
    const int room = std::numeric_limits<int>::max() - balance;
    DataController::SetCurrency(balance + (amount > room ? room : amount));
    if (announce) engine::EventBus::Instance().Broadcast(MessagesKeys::ON_CURRENCY_CHANGED);
}

bool Wallet::TrySpend(int price) {
    if (!CanAfford(price)) return false;
    DataController::SetCurrency(Balance() - price);
    engine::EventBus::Instance().Broadcast(MessagesKeys::ON_CURRENCY_CHANGED);
    return true;
}

}  // namespace game
