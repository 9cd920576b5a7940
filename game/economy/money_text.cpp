/*
 * Formats a whole amount with the dollar sign placed, or left out, by style.
 */
#include "game/economy/money_text.h"

#include <fmt/format.h>

namespace game {

std::string MoneyText(int amount, MoneyStyle style) {
    switch (style) {
        case MoneyStyle::Bare:
            return fmt::format("{}", amount);
        case MoneyStyle::PriceTag:
            return fmt::format("{}$", amount);
        case MoneyStyle::Earned:
            return fmt::format("+{}$", amount);
        case MoneyStyle::Price:
            // Price shares the final return, which also serves values outside the enumeration.
            break;
    }
    return fmt::format("${}", amount);
}

}  // namespace game
