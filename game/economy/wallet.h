#pragma once
// The one way the balance changes: every change is written to DataController::Currency at
// once and announced with ON_CURRENCY_CHANGED. Amounts are whole numbers; the balance never
// goes negative and never wraps past the largest int.

namespace game {

class Wallet {
public:
    Wallet() = delete;

    static int Balance();
    // Adds `amount` (ignored unless positive). `announce` is false only where nobody may be
    // listening any more (a bundle paid out while its scene is torn down).
    static void Earn(int amount, bool announce = true);
    // Takes `price` when the balance covers it at this moment; otherwise leaves the balance
    // alone and returns false. A price below zero is refused.
    static bool TrySpend(int price);
    static bool CanAfford(int price) { return price >= 0 && Balance() >= price; }
};

}  // namespace game
