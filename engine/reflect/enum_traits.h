#pragma once
// Enumerator names as text. An enum opts in by specialising EnumTraits with its name and
// member table; scene files, saved identifiers and logs then use the member names verbatim.
//
//   template <> struct engine::EnumTraits<PartType> {
//       static constexpr std::string_view kName = "PartType";
//       static constexpr EnumEntry<PartType> kEntries[] = {{PartType::Plank, "Plank"}, ...};
//   };

#include <optional>
#include <string_view>
#include <type_traits>

namespace engine {

template <class E>
struct EnumEntry {
    E value;
    std::string_view name;
};

template <class E>
struct EnumTraits;  // specialised per enum

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
    EnumTraits<E>::kName;
    EnumTraits<E>::kEntries;
};

// The member name of a value; an empty view for a value without a name.
template <NamedEnum E>
constexpr std::string_view EnumName(E value) {
    for (const auto& entry : EnumTraits<E>::kEntries)
        if (entry.value == value) return entry.name;
    return {};
}

template <NamedEnum E>
constexpr std::optional<E> EnumFromName(std::string_view name) {
    for (const auto& entry : EnumTraits<E>::kEntries)
        if (entry.name == name) return entry.value;
    return std::nullopt;
}

template <NamedEnum E>
constexpr int EnumToInt(E value) {
    return static_cast<int>(static_cast<std::underlying_type_t<E>>(value));
}

}  // namespace engine
