#pragma once
// Small settings shared by the tween API and level data.

#include <string_view>

#include "engine/reflect/enum_traits.h"

namespace engine::tween {

enum class LoopType {
    Restart,      // every pass plays from the start
    Yoyo,         // every other pass plays backwards
    Incremental,  // every pass continues from where the last one ended (tweens only)
};

enum class RotateMode {
    Shortest,   // the shortest way to the target orientation
    FullTurns,  // Euler angles interpolated as given, so (0, 0, 360) is a full spin
};

enum class PathSpace { Local, World };

}  // namespace engine::tween

template <>
struct engine::EnumTraits<engine::tween::LoopType> {
    using E = engine::tween::LoopType;
    static constexpr std::string_view kName = "LoopType";
    static constexpr EnumEntry<E> kEntries[] = {
        {E::Restart, "Restart"}, {E::Yoyo, "Yoyo"}, {E::Incremental, "Incremental"}};
};

template <>
struct engine::EnumTraits<engine::tween::RotateMode> {
    using E = engine::tween::RotateMode;
    static constexpr std::string_view kName = "RotateMode";
    static constexpr EnumEntry<E> kEntries[] = {{E::Shortest, "Shortest"},
                                                {E::FullTurns, "FullTurns"}};
};

template <>
struct engine::EnumTraits<engine::tween::PathSpace> {
    using E = engine::tween::PathSpace;
    static constexpr std::string_view kName = "PathSpace";
    static constexpr EnumEntry<E> kEntries[] = {{E::Local, "Local"}, {E::World, "World"}};
};
