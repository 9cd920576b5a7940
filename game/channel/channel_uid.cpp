#include "game/channel/channel_uid.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>

namespace game {

bool IsAcceptableUid(std::string_view uid) {
    if (uid.empty() || uid.size() > kMaxUidLength) return false;
    return std::none_of(uid.begin(), uid.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7f;
    });
}

std::string UidForLog(std::string_view uid) {
    // FNV-1a: stable across runs and platforms, so log lines of one user can be matched.
    std::uint32_t hash = 2166136261u;
    for (char c : uid) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return fmt::format("#{:08x}", hash);
}

}  // namespace game
