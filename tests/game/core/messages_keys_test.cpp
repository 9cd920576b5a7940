/*
 * Guards the event names that senders and listeners share. One test walks the list returned by
 * All() and requires strings that are non-empty and unique; the other pins the exact text of
 * chosen keys, mostly those whose string is not simply the field's name. A change to either side
 * of such a pair shows up here.
 */
#include "game/core/messages_keys.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string_view>

namespace {

using game::MessagesKeys;

// Two fields holding one string would silently become one event on the bus.
TEST(MessagesKeys, EveryKeyHasItsOwnString) {
    // Maps a string to the field that used it first, so a clash can be reported with both field
    // names.
    std::map<std::string_view, std::string_view> fieldByString;
    std::set<std::string_view> fields;
    for (const auto& key : MessagesKeys::All()) {
        EXPECT_FALSE(key.value.empty()) << key.field;
        EXPECT_TRUE(fields.insert(key.field).second) << "field listed twice: " << key.field;
        // On a duplicate, emplace leaves the old entry in place and returns an iterator to it, so
        // it->second is the earlier field.
        const auto [it, inserted] = fieldByString.emplace(key.value, key.field);
        EXPECT_TRUE(inserted) << key.field << " and " << it->second << " share \"" << key.value
                              << "\"";
    }
    // Pins the number of distinct strings; adding or removing a key means changing this number
    // too.
    EXPECT_EQ(fieldByString.size(), 106u);
}

TEST(MessagesKeys, StringsThatDifferFromTheirFieldName) {
    // The field name serves only the failure message; the comparison is between actual and
    // expected.
    struct Case {
        std::string_view field;
        std::string_view actual;
        std::string_view expected;
    };
    const Case cases[] = {
        {"NEXT_LEVEL_CLICKED", MessagesKeys::NEXT_LEVEL_CLICKED, "next_level_clicked"},
        {"ON_GLOBAL_MAP_CLOSED", MessagesKeys::ON_GLOBAL_MAP_CLOSED, "GLOBAL_MAP_CLOSED"},
        {"ON_REQUIRED_NODES_COMPLETED", MessagesKeys::ON_REQUIRED_NODES_COMPLETED,
         "on_required_nodes_completed"},
        {"ON_ITEM_BUILT", MessagesKeys::ON_ITEM_BUILT, "item_built"},
        {"SIDE_MECH_START", MessagesKeys::SIDE_MECH_START, "SIDE_MECHANICS_START"},
        {"SIDE_MECH_END", MessagesKeys::SIDE_MECH_END, "SIDE_MECHANICS_END"},
        {"ON_PART_OFFLOADED_FOR_CANVAS", MessagesKeys::ON_PART_OFFLOADED_FOR_CANVAS,
         "on_part_offloaded_for_canvas"},
        {"ON_TAKE_FROM_CONVEER_BRICKS", MessagesKeys::ON_TAKE_FROM_CONVEER_BRICKS,
         "on_take_from_conveer_bricks"},
        {"ON_FIRST_BLOCK_ITEM_ACTIVE", MessagesKeys::ON_FIRST_BLOCK_ITEM_ACTIVE,
         "on_first_block_item_active"},
        {"ON_CURRENCY_CHANGED", MessagesKeys::ON_CURRENCY_CHANGED, "on_currency_changed"},
        {"ON_CONVERTER_BOUGHT_ID", MessagesKeys::ON_CONVERTER_BOUGHT_ID, "on_converter_bought_id"},
        {"ITEMS_COMPLETE", MessagesKeys::ITEMS_COMPLETE, "all_items_complete"},
        // Keys whose string is their own name, next to ones that are not.
        {"ACTIVATE_UPGRADE_SHOP", MessagesKeys::ACTIVATE_UPGRADE_SHOP, "ACTIVATE_UPGRADE_SHOP"},
        {"ON_ITEM_BUILT_WITH_REF", MessagesKeys::ON_ITEM_BUILT_WITH_REF, "ON_ITEM_BUILT_WITH_REF"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected) << c.field;
}

}  // namespace
