/*
 * Reads the product list from a JSON content file, checks it entry by entry and keeps each result
 * for later calls; it also turns a price into display text. Loading is all or nothing: one bad
 * entry leaves the whole list empty.
 */
#include "game/ads/purchase_config.h"

#include <fmt/format.h>

#include <cmath>
#include <filesystem>
#include <map>

#include "engine/base/log.h"
#include "engine/base/value.h"
#include "engine/runtime/engine.h"

namespace game {

const PurchaseConfig& PurchaseConfig::Get(std::string_view path) {
    // References handed out stay valid as further paths are added, because a std::map does not
    // move its elements.
    static std::map<std::string, PurchaseConfig> loaded;
    const std::string file =
        (std::filesystem::path(engine::Engine::Current().Config().contentDirectory) /
         (std::string(path) + ".json"))
            .string();
    auto it = loaded.find(file);
    if (it == loaded.end()) {
        PurchaseConfig config;
        // A failed load is cached too, as an empty configuration, so the error is logged once per
        // file and the file is not tried again.
        if (std::string error; !Load(file, config, error))
            engine::log::Error("purchase configuration: {}", error);
        it = loaded.emplace(file, std::move(config)).first;
    }
    return it->second;
}

bool PurchaseConfig::Load(const std::string& file, PurchaseConfig& out, std::string& error) {
    out = {};
    // Entries gather here and reach `out` only at the end, so a failure at products[1] does not
    // leave products[0] behind.
    PurchaseConfig read;
    std::string text;
    engine::Value root;
    if (!engine::ReadTextFile(file, text, error)) return false;
    if (!engine::ParseJson(text, root, error)) {
        error = file + ": " + error;
        return false;
    }
    const engine::Value* products = root.Find("products");
    if (!products || !products->IsArray()) {
        error = file + ": \"products\" must be a list";
        return false;
    }
    for (std::size_t i = 0; i < products->AsArray().size(); ++i) {
        const engine::Value& entry = products->AsArray()[i];
        const engine::Value* id = entry.Find("productId");
        const engine::Value* price = entry.Find("price");
        const std::string where = file + ": products[" + std::to_string(i) + "]";
        if (!id || !id->IsString() || id->AsString().empty()) {
            error = where + ".productId must be a non-empty text";
            return false;
        }
        if (!price || !price->IsNumber() || !std::isfinite(price->AsNumber()) ||
            price->AsNumber() < 0) {
            error = where + ".price must be a number of at least 0";
            return false;
        }
        read.products.push_back({id->AsString(), price->AsNumber()});
    }
    out = std::move(read);
    return true;
}

std::string FormatPrice(double price) {
    // Cents at most: a price never shows binary noise such as 5.9900000000000002.
    return fmt::format("${}", std::round(price * 100.0) / 100.0);
}

}  // namespace game
