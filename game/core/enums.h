/*
 * Generates the game's enums and their text names with the preprocessor. Each list macro holds one
 * enum's members, and GAME_NAMED_ENUMS pairs every enum name with its list. That master list is
 * expanded twice: first inside namespace game to declare the enums, then at global scope to
 * specialise engine::EnumTraits for them. A new enum therefore needs its list, a row in the master
 * list and an #undef at the end; without the row, neither the type nor its names come into being.
 * The helper macros are all undefined at the end, so only the types and traits reach the including
 * files.
 */
#pragma once
// Enums shared across the game. Numeric values are fixed: they are stored in saves and
// level data. Member names are registered with the engine so scene files, saved
// identifiers and analytics parameters can use them as text.
//
// Each enum is one X(member, value) list, expanded into both the enum and its name
// table so the two cannot disagree.

#include "engine/reflect/enum_traits.h"

// The lists are laid out by hand, as tables; the formatter would rewrap them differently on
// every pass.
// clang-format off
#define GAME_PART_TYPE(X) \
    X(Plank, 0) X(Block, 1) X(Brick, 2) X(Metal, 3) X(Plastic, 4) X(Dynamit, 5)

// The member names are part of the preference keys for free boosters, so a rename affects saves
// just as a new number would.
#define GAME_BOOST_TYPE(X) X(PlayerSpeed, 0) X(ConvertingSpeed, 1) X(SellReward, 2) X(Bots, 3)

// Default is -1, so the real buildings count from 0. A zero-initialised BuildingsType is therefore
// House, not Default.
#define GAME_BUILDINGS_TYPE(X)                                                                    \
    X(Default, -1)                                                                                \
    X(House, 0) X(Garage, 1) X(Pavilion, 2) X(Seesaw, 3) X(Animals1, 4) X(Animals2, 5)            \
        X(Fontain, 6) X(Pool, 7) X(Basketball, 8) X(LoftHouse, 9) X(ThirdHouse, 10) X(Bridge, 11) \
            X(DeckChairs, 12) X(Pier, 13) X(DogHouse, 14) X(Cafe, 15) X(VIPZone, 16)              \
                X(MainHall, 17) X(Fountain2, 18)

#define GAME_LEVELS_ENUM(X) X(LevelDog, 0) X(LevelPool, 1) X(LevelBridge, 2) X(LevelCafe, 3)

// DataController saves these numbers per level and reads a missing or unlisted one as Closed.
// Swapping the values of Active and Completed would change the meaning of marks already saved.
#define GAME_LEVEL_MARK_STATE(X) X(Closed, 0) X(Active, 1) X(Completed, 2)

// LevelController tests for Dynamite alone and treats every other value as a bulldozer run, so a
// new member would need its own branch there.
#define GAME_ADDITIONAL_MECHANIC_TYPE(X) X(Bulldozer, 0) X(Dynamite, 1)

#define GAME_UPGRADE_TYPE(X) X(Speed, 0) X(Capacity, 1)

#define GAME_SOUND_ENUM(X)                                                              \
    X(BackgroundMusic, 0)                                                               \
    X(ButtonClick, 1) X(FootStep, 2) X(Hammer, 3) X(Drill, 4) X(BuyableCanvasButton, 5) \
        X(Explosion, 6) X(Currency, 7) X(Fire, 8) X(HoseWater, 9)

#define GAME_BACK_SOUND_ENUM(X) X(MainTheme, 0)

// Fire is 8 here and in SoundEnum too. Both are scoped enums, so the equal names and numbers
// cannot be mixed up without a cast.
#define GAME_VISUAL_EFFECT_ENUM(X)                                                                \
    X(None, 0)                                                                                    \
    X(Confetti, 1) X(Firework, 2) X(Smoke, 3) X(Hearts, 4) X(Puff360, 5) X(Puff180, 6) X(Dust, 7) \
        X(Fire, 8) X(Fire2, 9)

#define GAME_POINTER_ENUM(X) X(Default, 0) X(Toaster, 1) X(Resources, 2)

#define GAME_POINTER_TEXT_ENUM(X) X(None, 0) X(Main, 1) X(Additive, 2)

#define GAME_CAMERA_ENUM(X) X(None, 0) X(Main, 1)

// Analytics event kinds; an event's name is its member's identifier exactly.
#define GAME_ANALYTICS_ENUM(X)                                                                   \
    X(Empty, 0)                                                                                  \
    X(First_login, 1) X(Session_start, 2) X(Level_start, 3) X(Level_end, 4)                      \
        X(First_item_completed, 5) X(Tutorial_start, 6) X(Tutorial_end, 7) X(Item_completed, 8) \
            X(Generator_bought, 9) X(Resource_sell, 10) X(Conveer_enter, 11)                     \
                X(Object_bought, 12) X(Mechanic_start, 13) X(Mechanic_end, 14)                   \
                    X(Building_selected, 15) X(Bulldozer_start, 16) X(Bulldozer_end, 17)         \
                        X(NoAds, 18)

#define GAME_POP_UP_ENUM(X)                                                                 \
    X(Default, 0) X(PrivacyPolicy, 1) X(RateUs, 2) X(PushNotification, 3) X(Pending, 4) \
        X(NoCurrency, 5) X(IapPending, 6) X(Toaster, 7)

#define GAME_BUTTON_ENUM(X)                                                    \
    X(Default, 0) X(Accept, 1) X(Decline, 2) X(AcceptWithHardPurchase, 3) \
        X(AcceptWithIAPPurchase, 4) X(AcceptWithAdWatch, 5)

#define GAME_POP_UP_TEXT_ENUM(X) X(Default, 0) X(MainInfo, 1) X(AdditiveInfo, 2) X(Label, 3)

// Same members as the slider list below, yet a separate type, so an image key cannot be passed
// where a slider key is expected.
#define GAME_POP_UP_IMAGE_ENUM(X) X(Default, 0) X(Main, 1) X(Additive, 2)

#define GAME_POP_UP_SLIDER_ENUM(X) X(Default, 0) X(Main, 1) X(Additive, 2)

// X(Enum, LIST) for every enum above.
// clang-format on

#define GAME_NAMED_ENUMS(X)                                  \
    X(PartType, GAME_PART_TYPE)                              \
    X(BoostType, GAME_BOOST_TYPE)                            \
    X(BuildingsType, GAME_BUILDINGS_TYPE)                    \
    X(LevelsEnum, GAME_LEVELS_ENUM)                          \
    X(LevelMarkState, GAME_LEVEL_MARK_STATE)                 \
    X(AdditionalMechanicType, GAME_ADDITIONAL_MECHANIC_TYPE) \
    X(UpgradeType, GAME_UPGRADE_TYPE)                        \
    X(SoundEnum, GAME_SOUND_ENUM)                            \
    X(BackSoundEnum, GAME_BACK_SOUND_ENUM)                   \
    X(VisualEffectEnum, GAME_VISUAL_EFFECT_ENUM)             \
    X(PointerEnum, GAME_POINTER_ENUM)                        \
    X(PointerTextEnum, GAME_POINTER_TEXT_ENUM)               \
    X(CameraEnum, GAME_CAMERA_ENUM)                          \
    X(AnalyticsEnum, GAME_ANALYTICS_ENUM)                    \
    X(PopUpEnum, GAME_POP_UP_ENUM)                           \
    X(ButtonEnum, GAME_BUTTON_ENUM)                          \
    X(PopUpTextEnum, GAME_POP_UP_TEXT_ENUM)                  \
    X(PopUpImageEnum, GAME_POP_UP_IMAGE_ENUM)                \
    X(PopUpSliderEnum, GAME_POP_UP_SLIDER_ENUM)

// Turns one list item into an enumerator: X(Plank, 0) becomes "Plank = 0,". The comma left after
// the last item is allowed in an enum.
#define GAME_ENUM_MEMBER(member, value) member = value,
// LIST arrives as the bare name of a list macro and is expanded only here, where parentheses
// follow it. That is how one master list can feed different item macros. The fixed int type lets a
// stored integer be cast to the enum before it is checked.
#define GAME_ENUM_DECLARE(Enum, LIST) enum class Enum : int { LIST(GAME_ENUM_MEMBER) };

namespace game {
// First pass: declares the enums. It must come before the traits, which name each type and its
// members.
GAME_NAMED_ENUMS(GAME_ENUM_DECLARE)
}  // namespace game

// The # turns the member's identifier into its text, so X(Plank, 0) gives {E::Plank, "Plank"}. The
// value is not needed, as the enumerator already carries it.
#define GAME_ENUM_ENTRY(member, value) {E::member, #member},
// The alias E lets the same entry macro serve every enum, since an item does not know which enum
// it belongs to. The length of kEntries is taken from the list, so a list needs at least one
// member.
#define GAME_ENUM_TRAITS(Enum, LIST)                                        \
    template <>                                                             \
    struct engine::EnumTraits<game::Enum> {                                 \
        using E = game::Enum;                                               \
        static constexpr std::string_view kName = #Enum;                    \
        static constexpr EnumEntry<E> kEntries[] = {LIST(GAME_ENUM_ENTRY)}; \
    };

// Second pass, outside namespace game on purpose: a template of namespace engine can be
// specialised only from engine itself or a namespace enclosing it, such as the global one.
GAME_NAMED_ENUMS(GAME_ENUM_TRAITS)

#undef GAME_ENUM_TRAITS
#undef GAME_ENUM_ENTRY
#undef GAME_ENUM_DECLARE
#undef GAME_ENUM_MEMBER
#undef GAME_NAMED_ENUMS
#undef GAME_POP_UP_SLIDER_ENUM
#undef GAME_POP_UP_IMAGE_ENUM
#undef GAME_POP_UP_TEXT_ENUM
#undef GAME_BUTTON_ENUM
#undef GAME_POP_UP_ENUM
#undef GAME_ANALYTICS_ENUM
#undef GAME_CAMERA_ENUM
#undef GAME_POINTER_TEXT_ENUM
#undef GAME_POINTER_ENUM
#undef GAME_VISUAL_EFFECT_ENUM
#undef GAME_BACK_SOUND_ENUM
#undef GAME_SOUND_ENUM
#undef GAME_UPGRADE_TYPE
#undef GAME_ADDITIONAL_MECHANIC_TYPE
#undef GAME_LEVEL_MARK_STATE
#undef GAME_LEVELS_ENUM
#undef GAME_BUILDINGS_TYPE
#undef GAME_BOOST_TYPE
#undef GAME_PART_TYPE
