#pragma once
// How an amount of the game's currency reads on screen, in one place. A price reads "$30" (the
// map's level reward, a refuel); an offer's price tag puts the sign after the amount ("30$"),
// and so does money just earned ("+10$"); the balance and the upgrade costs stand beside a coin
// that already says "$", so they are the bare number.

#include <string>

namespace game {

enum class MoneyStyle { Bare, Price, PriceTag, Earned };

std::string MoneyText(int amount, MoneyStyle style = MoneyStyle::Price);

}  // namespace game
