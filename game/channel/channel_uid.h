#pragma once
// The channel user id arrives from outside the game: it is checked before use and never
// written to the log in full.

#include <string>
#include <string_view>

namespace game {

constexpr std::size_t kMaxUidLength = 128;

// Non-empty, at most kMaxUidLength bytes, no control characters.
bool IsAcceptableUid(std::string_view uid);
// A short stable tag for log lines: "#" and eight hex digits of a hash of the id.
std::string UidForLog(std::string_view uid);

}  // namespace game
