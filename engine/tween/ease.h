#pragma once
// Easing curves: map the linear progress t in [0, 1] of a tween to the progress of its value.
// Back and elastic curves leave [0, 1] on purpose (overshoot); every curve maps 0 to 0 and 1 to 1.

#include <string_view>

#include "engine/reflect/enum_traits.h"

namespace engine::tween {

// Linear, then each family as In, Out, InOut (ease.cpp relies on this order).
// clang-format off
enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};
// clang-format on

// The ease of a tween that sets none.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

float Evaluate(Ease ease, float t);

}  // namespace engine::tween

template <>
struct engine::EnumTraits<engine::tween::Ease> {
    using E = engine::tween::Ease;
    static constexpr std::string_view kName = "Ease";
    static constexpr EnumEntry<E> kEntries[] = {
        {E::Linear, "Linear"},           {E::InSine, "InSine"},
        {E::OutSine, "OutSine"},         {E::InOutSine, "InOutSine"},
        {E::InQuad, "InQuad"},           {E::OutQuad, "OutQuad"},
        {E::InOutQuad, "InOutQuad"},     {E::InCubic, "InCubic"},
        {E::OutCubic, "OutCubic"},       {E::InOutCubic, "InOutCubic"},
        {E::InQuart, "InQuart"},         {E::OutQuart, "OutQuart"},
        {E::InOutQuart, "InOutQuart"},   {E::InQuint, "InQuint"},
        {E::OutQuint, "OutQuint"},       {E::InOutQuint, "InOutQuint"},
        {E::InExpo, "InExpo"},           {E::OutExpo, "OutExpo"},
        {E::InOutExpo, "InOutExpo"},     {E::InCirc, "InCirc"},
        {E::OutCirc, "OutCirc"},         {E::InOutCirc, "InOutCirc"},
        {E::InBack, "InBack"},           {E::OutBack, "OutBack"},
        {E::InOutBack, "InOutBack"},     {E::InElastic, "InElastic"},
        {E::OutElastic, "OutElastic"},   {E::InOutElastic, "InOutElastic"},
        {E::InBounce, "InBounce"},       {E::OutBounce, "OutBounce"},
        {E::InOutBounce, "InOutBounce"},
    };
};
