#pragma once
// The publisher's purchase configuration: the store's products with their prices, a content
// asset ("Publisher/PurchaseConfig" is content/Publisher/PurchaseConfig.json):
//   {"products": [{"productId": "...", "price": 5.99}]}
// The first product is the remove-ads purchase.

#include <string>
#include <string_view>
#include <vector>

namespace game {

struct PurchaseProduct {
    std::string productId;
    double price = 0;
};

struct PurchaseConfig {
    static constexpr std::string_view kDefaultPath = "Publisher/PurchaseConfig";

    std::vector<PurchaseProduct> products;

    // The asset at a content-relative path (without ".json") of the running engine's content,
    // read once; an unusable one is empty, with an error naming the file and entry.
    static const PurchaseConfig& Get(std::string_view path = kDefaultPath);
    static bool Load(const std::string& file, PurchaseConfig& out, std::string& error);
};

// "$" and the price as the store shows decimals ("$5.99", "$10").
std::string FormatPrice(double price);

}  // namespace game
