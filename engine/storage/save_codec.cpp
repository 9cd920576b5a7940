/*
 * Turns saved values into comma-separated text and back. The decoders share ForEachItem to split
 * the text and ParseNumber to read each number strictly. They build their result in a local and
 * assign it to the output only once the whole text has passed, so a failed decode leaves the
 * caller's value as it was.
 */
#include "engine/storage/save_codec.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <charconv>

namespace engine {
namespace {

// Calls fn(index, item) for each comma-separated item; stops at the first false.
template <class Fn>
bool ForEachItem(std::string_view text, Fn&& fn) {
    // Empty text means no items, so an empty map or list survives the round trip.
    if (text.empty()) return true;
    std::size_t index = 0;
    for (;;) {
        const std::size_t comma = text.find(',');
        // Without a comma, substr takes the rest of the text. A trailing comma yields one more,
        // empty item: "4," gives "4" and "", and ParseNumber refuses the second.
        if (!fn(index++, text.substr(0, comma))) return false;
        if (comma == std::string_view::npos) return true;
        text.remove_prefix(comma + 1);
    }
}

// The whole of `text` must be the number: "12x" and "" are faults, not 12 and 0.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // A number too large for T is refused as well: 2147483648 does not fit a 32-bit int.
    return ec == std::errc() && ptr == end;
}

}  // namespace

std::string_view SaveKindName(SaveKind kind) {
    switch (kind) {
        case SaveKind::IntMap:
            return "intmap";
        case SaveKind::IntList:
            return "intlist";
        case SaveKind::Color:
            return "color";
    }
    return "?";
}

std::optional<SaveKind> SaveKindFromName(std::string_view name) {
    // Searching through SaveKindName keeps the two directions in agreement, but a new kind must be
    // added to this list or its stored name will not be recognised.
    for (SaveKind kind : {SaveKind::IntMap, SaveKind::IntList, SaveKind::Color})
        if (SaveKindName(kind) == name) return kind;
    return std::nullopt;
}

void EncodeSave(const IntMap& value, std::string& out) {
    out.clear();
    // An empty `out` marks the first entry, which works only because of the clear above: 3:1 is
    // written bare, then 0:2 as ",0:2".
    for (const auto& [key, count] : value)
        fmt::format_to(std::back_inserter(out), "{}{}:{}", out.empty() ? "" : ",", key, count);
}

std::string EncodeSave(const std::vector<int>& value) {
    return fmt::format("{}", fmt::join(value, ","));
}

std::string EncodeSave(Color value) {
    return fmt::format("{},{},{},{}", value.r, value.g, value.b, value.a);
}

bool DecodeSave(std::string_view text, IntMap& out, std::string& error) {
    IntMap map;
    const bool ok = ForEachItem(text, [&](std::size_t index, std::string_view item) {
        const std::size_t colon = item.find(':');
        int key = 0;
        int count = 0;
        // The missing colon is tested first because npos + 1 wraps to 0, and the second substr
        // would then take the whole item as the count.
        if (colon == std::string_view::npos || !ParseNumber(item.substr(0, colon), key) ||
            !ParseNumber(item.substr(colon + 1), count)) {
            error = fmt::format("entry {} '{}' is not integer:integer", index, item);
            return false;
        }
        // Set would silently replace the earlier value, so "3:1,3:5" is refused here instead of
        // loading as 3:5.
        if (map.Contains(key)) {
            error = fmt::format("entry {} repeats key {}", index, key);
            return false;
        }
        map.Set(key, count);
        return true;
    });
    if (ok) out = std::move(map);
    return ok;
}

bool DecodeSave(std::string_view text, std::vector<int>& out, std::string& error) {
    std::vector<int> list;
    const bool ok = ForEachItem(text, [&](std::size_t index, std::string_view item) {
        // The slot is added before parsing; after a failure it goes away with the local list.
        if (!ParseNumber(item, list.emplace_back())) {
            error = fmt::format("item {} '{}' is not an integer", index, item);
            return false;
        }
        return true;
    });
    if (ok) out = std::move(list);
    return ok;
}

bool DecodeSave(std::string_view text, Color& out, std::string& error) {
    float parts[4] = {};
    std::size_t count = 0;
    const bool ok = ForEachItem(text, [&](std::size_t index, std::string_view item) {
        count = index + 1;
        // This also keeps the write below inside parts.
        if (index >= 4) return true;  // too many: reported once all are counted
        if (!ParseNumber(item, parts[index])) {
            error = fmt::format("component {} '{}' is not a number", index, item);
            return false;
        }
        return true;
    });
    if (!ok) return false;
    // Empty text ends up here with a count of 0, so a colour, unlike a map or list, cannot be
    // empty.
    if (count != 4) {
        error = fmt::format("holds {} components instead of r,g,b,a", count);
        return false;
    }
    out = {parts[0], parts[1], parts[2], parts[3]};
    return true;
}

}  // namespace engine
