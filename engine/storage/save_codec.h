#pragma once
// The compact text form of saved values: "3:1,0:2" for an integer map (in its order),
// "4,1,7" for an integer list, "1,0.5,0.25,1" for a colour (r, g, b, a, each printed so it
// reads back exactly).

#include "engine/base/math.h"
#include "engine/storage/int_map.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class SaveKind { IntMap, IntList, Color };

// The name stored beside the text: "intmap", "intlist", "color".
std::string_view SaveKindName(SaveKind kind);
std::optional<SaveKind> SaveKindFromName(std::string_view name);

// Writes into `out`, replacing what it held: a text kept by the caller and written again keeps
// its room, so saving a building after every part allocates nothing.
void EncodeSave(const IntMap& value, std::string& out);
std::string EncodeSave(const std::vector<int>& value);
std::string EncodeSave(Color value);

// Each parses what EncodeSave wrote; false, with the first fault described, otherwise.
bool DecodeSave(std::string_view text, IntMap& out, std::string& error);
bool DecodeSave(std::string_view text, std::vector<int>& out, std::string& error);
bool DecodeSave(std::string_view text, Color& out, std::string& error);

}  // namespace engine
