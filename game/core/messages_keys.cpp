/*
 * Lays the key catalogue out as a constant table at compile time and lends it out as a read-only
 * view.
 */
#include "game/core/messages_keys.h"

namespace game {

namespace {

#define GAME_MESSAGES_KEY_ENTRY(field, value, ...) \
    MessageKeyEntry{#field, MessagesKeys::field.Name()},
constexpr MessageKeyEntry kAllKeys[] = {GAME_MESSAGES_KEYS(GAME_MESSAGES_KEY_ENTRY)};
#undef GAME_MESSAGES_KEY_ENTRY

}  // namespace

std::span<const MessageKeyEntry> MessagesKeys::All() {
    return kAllKeys;
}

}  // namespace game
