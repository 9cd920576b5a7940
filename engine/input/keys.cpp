/*
 * Translates between keys and their script names through one table indexed by the enum's value, so
 * both directions agree.
 */
#include "engine/input/keys.h"

#include <array>

namespace engine {
namespace {

// The order must match Key exactly: Num0 has value 26 and so finds "0" after the 26 letters. A
// missing name would shift the later ones without a compile error, leaving an empty entry at the
// end.
constexpr std::array<std::string_view, static_cast<std::size_t>(Key::Count)> kNames = {
    "A",         "B",          "C",           "D",
    "E",         "F",          "G",           "H",
    "I",         "J",          "K",           "L",
    "M",         "N",          "O",           "P",
    "Q",         "R",          "S",           "T",
    "U",         "V",          "W",           "X",
    "Y",         "Z",          "0",           "1",
    "2",         "3",          "4",           "5",
    "6",         "7",          "8",           "9",
    "Up",        "Down",       "Left",        "Right",
    "Space",     "Enter",      "Escape",      "Backspace",
    "Tab",       "Delete",     "Home",        "End",
    "LeftShift", "RightShift", "LeftControl", "RightControl",
    "F1",        "F2",         "F3",          "F4",
    "F5",        "F6",         "F7",          "F8",
    "F9",        "F10",        "F11",         "F12",
    "Back"};

}  // namespace

std::string_view KeyName(Key key) {
    const auto i = static_cast<std::size_t>(key);
    // Key::Count and anything beyond it give an empty name.
    return i < kNames.size() ? kNames[i] : std::string_view{};
}

std::optional<Key> KeyFromName(std::string_view name) {
    // The match is exact, including case: "Escape" is found, "escape" is not.
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<Key>(i);
    return std::nullopt;
}

}  // namespace engine
