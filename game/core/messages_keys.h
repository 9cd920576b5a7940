/*
 * Builds a typed event catalogue from one macro table. Forward declarations and aliases supply the
 * payload types, each row becomes a constant key member, and the same rows fill the table behind
 * All(). LevelLoader shows the use: it broadcasts CLOSE_CURRENT_LEVEL with an int, and its
 * OnBuildingPickerEnabled takes the two types that row lists. Payload types must be declared
 * before the fields are expanded, though not before the table, because names in a macro body are
 * looked up only where it is used. Notes inside the table need block comments: a line comment
 * would swallow the rows joined on by the backslashes.
 */
#pragma once
// The events components exchange on the bus: every key with its name and the arguments it
// carries, so a sender or listener of the wrong types does not compile. The string, not the
// field, is the event's identity, so strings are fixed and no two fields may share one.

#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "engine/base/math.h"
#include "engine/events/event_key.h"
#include "game/core/enums.h"
#include "game/player/part_list.h"

namespace engine {
// Carried as a bare pointer by LAUNCH_DOLLARS, START_POINTING and START_ARROW_POINTING. A pointer
// needs no full definition, so this header stays free of the scene headers; a listener that uses
// the node must include its header itself. The key does not keep the node alive.
class Node;
// Travels in a shared_ptr, which may be declared over an incomplete type, so the forward
// declaration is enough here. Unlike the bare pointers in other rows, a copy of this payload
// shares ownership: a listener that keeps the copy also keeps the texture.
class Texture;
// Used by ON_BUILDING_PICKER_ENABLED alone, next to the list of building types. LevelLoader hands
// the pointer on to the stage's pickers without reading it or testing it for null.
class VirtualCamera;
// Reaches the keys through MaterialList, in the two rows that enable the colour and texture
// pickers. Copying that list copies pointers and not materials, so a change made through one copy
// shows through the others.
class Material;
}  // namespace engine

namespace game {

// Four rows carry a pointer to this type: the item built, the item enabled, and the first block or
// brick item becoming active. ON_ITEM_BUILT is a separate event without a payload, so a listener
// on one of the two built events does not hear the other.
class ConstructItem;
// Declared in the game namespace, apart from engine::Node above; the payload of ON_NODE_COMPLETED
// is this type, so the two pointers cannot be exchanged by mistake.
class ConstructNode;
// Payload of CONSTRUCTION_READY_FOR_SAVE; the pointer passes no ownership to the listener.
class ConstructionSaver;
// TASK_SELECTED carries it as a pointer to const, so listeners can read the configuration but
// cannot change it through the event. The keyword matters a little: declaring it as a class here
// and a struct elsewhere is legal, but some compilers warn about it.
struct TaskConfiguration;

// What the customisation pickers hand to their panels: the offered swatches and the target
// materials (a renderer's own material entries).
using ColorList = std::vector<engine::Color>;
using TextureList = std::vector<std::shared_ptr<engine::Texture>>;
using MaterialList = std::vector<engine::Material*>;
using BuildingsTypeList = std::vector<BuildingsType>;

}  // namespace game

// X(field, string, argument types...) for every key; expanded once into the fields and once
// into All(), so the two can never drift apart.
#define GAME_MESSAGES_KEYS(X)                                                                     \
    /* Level flow, loading and progress */                                                        \
    X(NEXT_LEVEL_CLICKED, "next_level_clicked")                                                   \
    X(OPEN_GLOBAL_MAP, "OPEN_GLOBAL_MAP", int)                                                    \
    X(ON_GLOBAL_MAP_CLOSED, "GLOBAL_MAP_CLOSED")                                                  \
    X(SHOW_GLOBAL_MAP_FIRST_LEVEL, "SHOW_GLOBAL_MAP_FIRST_LEVEL")                                 \
    X(TOGGLE_PLAY_BUTTON_ON_MAP, "TOGGLE_PLAY_BUTTON_ON_MAP", bool)                               \
    X(LOAD_CURRENT_LEVEL, "LOAD_CURRENT_LEVEL")                                                   \
    X(BUILD_BUTTON_CLICKED, "BUILD_BUTTON_CLICKED")                                               \
    X(ON_LEVEL_LOADED, "ON_LEVEL_LOADED")                                                         \
    X(CLOSE_CURRENT_LEVEL, "CLOSE_CURRENT_LEVEL", int)                                            \
    X(CLEAR_COLLECTED_PARTS, "CLEAR_COLLECTED_PARTS")                                             \
    X(FADE_IN, "FADE_IN", std::function<void()>)                                                  \
    X(SET_LEVEL_CAMERA, "SET_LEVEL_CAMERA", int)                                                  \
    X(FINAL_ITEM_COMPLETED, "FINAL_ITEM_COMPLETED")                                               \
    X(ON_REQUIRED_NODES_COMPLETED, "on_required_nodes_completed")                                 \
    X(ON_LEVEL_ITEMS_COUNT_SET, "ON_LEVEL_ITEMS_COUNT_SET", int)                                  \
    X(ON_ITEM_BUILT, "item_built")                                                                \
    X(TASK_SELECTED, "TASK_SELECTED", const TaskConfiguration*)                                   \
    X(TASK_UPDATED, "TASK_UPDATED")                                                               \
    X(TASK_COMPLETED, "TASK_COMPLETED")                                                           \
                                                                                                  \
    /* Player, carrying and production */                                                         \
    X(LOCK_MOVEMENT, "LOCK_MOVEMENT")                                                             \
    X(UNLOCK_MOVEMENT, "UNLOCK_MOVEMENT")                                                         \
    X(TOGGLE_JOYSTICK, "TOGGLE_JOYSTICK", bool)                                                   \
    X(SIDE_MECH_START, "SIDE_MECHANICS_START")                                                    \
    X(SIDE_MECH_END, "SIDE_MECHANICS_END")                                                        \
    X(SET_SPEED_LIMITS, "SET_SPEED_LIMITS", float, float)                                         \
    X(SET_CAPACITY, "SET_CAPACITY", int)                                                          \
    X(ON_PART_COLLECTED, "on_part_collected", PartType)                                           \
    X(ON_PART_OFFLOADED, "on_part_offloaded", PartType)                                           \
    X(ON_PART_OFFLOADED_FOR_CANVAS, "on_part_offloaded_for_canvas", PartType)                     \
    X(BONUS_PARTS_TAKEN, "BONUS_PARTS_TAKEN", PartList)                                           \
    X(ON_TAKE_FROM_SPAWN, "on_take_from_spawn")                                                   \
    X(ON_TAKE_FROM_CONVEER, "on_take_from_conveer")                                               \
    X(ON_TAKE_FROM_CONVEER_BRICKS, "on_take_from_conveer_bricks")                                 \
    X(ON_TAKE_FROM_CONVEER_BLOCKS, "on_take_from_conveer_blocks")                                 \
    X(ON_GIVE_TO_CONVEER, "on_give_to_conveer")                                                   \
    X(SPEED_UP_CONVEER, "SPEED_UP_CONVEER", float)                                                \
    X(SPEED_DOWN_CONVEER, "SPEED_DOWN_CONVEER", float)                                            \
                                                                                                  \
    /* Construction and customisation */                                                          \
    X(ON_NODE_COMPLETED, "on_node_completed", ConstructNode*)                                     \
    X(ON_ITEM_BUILT_WITH_REF, "ON_ITEM_BUILT_WITH_REF", ConstructItem*)                           \
    X(CONSTRUCT_ITEM_ENABLED, "CONSTRUCT_ITEM_ENABLED", ConstructItem*)                           \
    X(ON_FIRST_BLOCK_ITEM_ACTIVE, "on_first_block_item_active", ConstructItem*)                   \
    X(ON_FIRST_BRICK_ITEM_ACTIVE, "on_first_brick_item_active", ConstructItem*)                   \
    X(CONSTRUCTION_READY_FOR_SAVE, "CONSTRUCTION_READY_FOR_SAVE", ConstructionSaver*)             \
    X(ON_COLOR_PICKER_ENABLED, "ON_COLOR_PICKER_ENABLED", ColorList, MaterialList, bool, int)     \
    X(ON_COLOR_PICKER_SELECTED, "ON_COLOR_PICKER_SELECTED", engine::Color, int, bool)             \
    X(ON_TEXTURE_PICKER_ENABLED, "ON_TEXTURE_PICKER_ENABLED", TextureList, MaterialList, int)     \
    X(ON_TEXTURE_PICKER_SELECTED, "ON_TEXTURE_PICKER_SELECTED", std::shared_ptr<engine::Texture>, \
      int)                                                                                        \
    X(ON_BUILDING_PICKER_ENABLED, "ON_BUILDING_PICKER_ENABLED", BuildingsTypeList,                \
      engine::VirtualCamera*)                                                                     \
    X(ON_BUILDING_PICKER_SELECTED, "ON_BUILDING_PICKER_SELECTED")                                 \
    X(ON_BUILDING_PICKER_SELECTED_WITH_TYPE, "ON_BUILDING_PICKER_SELECTED_WITH_TYPE",             \
      BuildingsType)                                                                              \
    X(ACTIVATE_BOOTH_PICKER, "ACTIVATE_BOOTH_PICKER")                                             \
    X(HIDE_MECHANIC_BUTTONS, "HIDE_MECHANIC_BUTTONS")                                             \
    X(UNHIDE_MECHANIC_BUTTONS, "UNHIDE_MECHANIC_BUTTONS")                                         \
                                                                                                  \
    /* Economy and bots */                                                                        \
    X(ON_CURRENCY_CHANGED, "on_currency_changed")                                                 \
    X(LAUNCH_DOLLARS, "LAUNCH_DOLLARS", engine::Node*, engine::Vec3, int, int)                    \
    X(ON_CONVERTER_BOUGHT, "on_converter_bought")                                                 \
    X(ON_CONVERTER_BOUGHT_ID, "on_converter_bought_id", int)                                      \
    X(ON_GENERATOR_BOUGHT, "on_generator_bought")                                                 \
    /* A generator's run ended / a paid refuel started another (conveyor id, generator id) */     \
    X(GENERATOR_RAN_OUT, "GENERATOR_RAN_OUT", int, int)                                           \
    X(GENERATOR_REFUELLED, "GENERATOR_REFUELLED", int, int)                                       \
    X(SHOW_CONVEER, "SHOW_CONVEER", int)                                                          \
    X(OPEN_UPGRADE_SHOP, "OPEN_UPGRADE_SHOP")                                                     \
    X(ON_UPGRADE_ITEM_STATE_CHANGED, "ON_UPGRADE_ITEM_STATE_CHANGED")                             \
    X(START_AUCTION, "START_AUCTION")                                                             \
    X(ACTIVATE_NEXT_BOT, "ACTIVATE_NEXT_BOT", bool)                                               \
    /* A tired bot's refuel video was granted and it works again (bot id) */                      \
    X(BOT_REFUELLED, "BOT_REFUELLED", int)                                                        \
                                                                                                  \
    /* Guidance */                                                                                \
    X(START_TUTORIAL, "START_TUTORIAL")                                                           \
    X(START_GENERATOR_TUTORIAL, "START_GENERATOR_TUTORIAL")                                       \
    X(START_MOVEMENT_TUTORIAL, "START_MOVEMENT_TUTORIAL")                                         \
    X(START_MECHANIC_TUTORIAL, "START_MECHANIC_TUTORIAL")                                         \
    X(END_MECHANIC_TUTORIAL, "END_MECHANIC_TUTORIAL")                                             \
    X(START_POINTING, "START_POINTING", engine::Node*, bool)                                      \
    X(STOP_POINTING, "STOP_POINTING")                                                             \
    X(START_ARROW_POINTING, "START_ARROW_POINTING", engine::Node*)                                \
    X(STOP_ARROW_POINTING, "STOP_ARROW_POINTING")                                                 \
                                                                                                  \
    /* Boosters, advertisements and review */                                                     \
    X(ON_BOOSTER_STATE_CHANGED, "ON_BOOSTER_STATE_CHANGED", BoostType, bool)                      \
    X(SHOW_BOOSTER, "SHOW_BOOSTER", BoostType)                                                    \
    X(SHOW_BOOSTER_TUTORIAL, "SHOW_BOOSTER_TUTORIAL", BoostType)                                  \
    X(HIDE_BOOSTERS, "HIDE_BOOSTERS")                                                             \
    X(UNHIDE_BOOSTERS, "UNHIDE_BOOSTERS")                                                         \
    X(SHOW_SELL_INTER, "SHOW_SELL_INTER")                                                         \
    X(RESET_INTERS_INTERVALS, "RESET_INTERS_INTERVALS")                                           \
    X(SHOW_REMOVE_ADS_OFFER, "SHOW_REMOVE_ADS_OFFER")                                             \
    X(OPEN_NO_ADS, "OPEN_NO_ADS")                                                                 \
    X(ON_ADS_REMOVED, "ON_ADS_REMOVED")                                                           \
    X(ON_PURCHASE_RESTORED, "ON_PURCHASE_RESTORED")                                               \
    X(SHOW_STORE_REVIEW_POPUP, "SHOW_STORE_REVIEW_POPUP")                                         \
                                                                                                  \
    /* Declared but neither sent nor heard; kept so that no key in use reuses their strings */    \
    X(ITEMS_COMPLETE, "all_items_complete")                                                       \
    X(CONSTRUCTION_FINISHED, "CONSTRUCTION_FINISHED")                                             \
    X(ON_BUILDING_COMPLETED, "ON_BUILDING_COMPLETED")                                             \
    X(COLOR_BUTTON_CLICKED, "COLOR_BUTTON_CLICKED")                                               \
    X(ACTIVATE_FIRST_BOT, "ACTIVATE_FIRST_BOT")                                                   \
    X(CLOSE_UPGRADE_SHOP, "CLOSE_UPGRADE_SHOP")                                                   \
    X(ACTIVATE_UPGRADE_SHOP, "ACTIVATE_UPGRADE_SHOP")                                             \
    X(START_CONVERTER_TUTORIAL, "START_CONVERTER_TUTORIAL")                                       \
    X(START_UPGRADE_TUTORIAL, "START_UPGRADE_TUTORIAL")                                           \
    X(START_BOTS_TUTORIAL, "START_BOTS_TUTORIAL")                                                 \
    X(COMPLETE_MOVEMENT_TUTORIAL, "COMPLETE_MOVEMENT_TUTORIAL")                                   \
    X(SPAWN_PARTS, "SPAWN_PARTS")                                                                 \
    X(SPAWN_PARTS_FOR_BLOCK_WITH_ITEM, "SPAWN_PARTS_FOR_BLOCK_WITH_ITEM")                         \
    X(SPAWN_PARTS_FORCE, "SPAWN_PARTS_FORCE")                                                     \
    X(SAVE_PLAYER_PARTS, "SAVE_PLAYER_PARTS")                                                     \
    X(RESET_COLLECTED_PARTS, "RESET_COLLECTED_PARTS")                                             \
    X(ON_BUILDING_LEVEL_LOADED, "ON_BUILDING_LEVEL_LOADED")                                       \
    X(STOP_PLAYER_COROUTINES, "STOP_PLAYER_COROUTINES")                                           \
    X(ON_PART_SPAWNER_UNLOCKED, "ON_PART_SPAWNER_UNLOCKED")

namespace game {

// One row of the table behind All(). Both members are views and own no text; the rows in the
// catalogue are built from string literals, which live for the whole run, so entries can be copied
// and kept freely. An entry built by hand from a temporary string would dangle.
struct MessageKeyEntry {
    // The identifier as spelled in the code, made from the macro's first argument by the #
    // operator, so renaming a field changes this text as well. It plays no part in matching
    // events.
    std::string_view field;
    // The key's own string, read back through Name() rather than repeated from the macro row. It
    // may differ from the field: SIDE_MECH_START has "SIDE_MECHANICS_START" and ON_ITEM_BUILT has
    // "item_built", so a search by one name can miss the other.
    std::string_view value;
};

// Serves as a named scope and not as an object: its members are all static, so code writes
// MessagesKeys::TASK_UPDATED without making an instance. The fields are constexpr and therefore
// implicitly inline, which lets many source files include this header without a separate
// definition of each key.
struct MessagesKeys {
// The types after the string arrive as variadic arguments and are pasted between the angle
// brackets with their commas restored. SET_SPEED_LIMITS becomes an EventKey<float, float>, while
// TASK_UPDATED, with nothing after its string, becomes an EventKey<>. This is also why a row may
// name a type that itself contains commas. The semicolon is part of the macro, so rows in the
// table carry none.
#define GAME_MESSAGES_KEY_FIELD(field, value, ...) \
    static constexpr engine::EventKey<__VA_ARGS__> field{value};
    // Declares one member per row at this point, inside the game namespace, which is why rows can
    // write PartType or ColorList unqualified although the table stands outside it. To add an
    // event, add a row; the field and its entry in All() both follow. Two rows with the same field
    // name fail to compile, as they would declare one member twice. Two rows with the same string
    // compile here, so that rule has to be kept by whoever edits the table. The helper macro is
    // dropped straight afterwards, so it does not leak into files that include this header.
    GAME_MESSAGES_KEYS(GAME_MESSAGES_KEY_FIELD)
#undef GAME_MESSAGES_KEY_FIELD

    // Every key as (field name, string), in catalogue order.
    static std::span<const MessageKeyEntry> All();
};

}  // namespace game
