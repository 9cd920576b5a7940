#pragma once
// The publisher's product list: the one remove-ads product with its store prices. The id is a
// placeholder until the store listing exists; nothing in the game reads the list.

#include <string>
#include <vector>

namespace game {

struct ProductsConstants {
    ProductsConstants() = delete;

    struct ProductItem {
        double priceIos;
        double priceAndroid;
        std::string productId;
    };

    static inline const std::vector<ProductItem> products = {
        {9.99, 5.99, "com.brickhaul.game.noads"}};
};

// One row of the publisher's revenue table.
struct ConfRevenueItem {
    std::string country;
    std::string placement;
    float revenue = 0;
};

}  // namespace game
