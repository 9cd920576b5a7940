#include <gtest/gtest.h>

#include "game/economy/money_text.h"

namespace {

using game::MoneyStyle;

struct MoneyCase {
    MoneyStyle style;
    int amount;
    const char* expected;
};

// Every place that shows money writes it through one function; each style keeps its sign
// where its screen puts it, and no style groups digits or adds decimals.
TEST(MoneyText, EachStylePlacesTheSignWhereItsScreenShowsIt) {
    const MoneyCase cases[] = {
        {MoneyStyle::Price, 1000, "$1000"},     {MoneyStyle::PriceTag, 0, "0$"},
        {MoneyStyle::PriceTag, 150, "150$"},    {MoneyStyle::Earned, 10, "+10$"},
        {MoneyStyle::Bare, 1234567, "1234567"},
    };
    for (const MoneyCase& c : cases)
        EXPECT_EQ(game::MoneyText(c.amount, c.style), c.expected) << c.expected;
}

}  // namespace
