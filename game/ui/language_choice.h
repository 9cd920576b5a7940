#pragma once
// The player's choice of language, kept in the preference store under "Language" and applied
// to every text at once (labels with a key refresh themselves when the language changes).
// Chinese, "zh", is the edition's default; English and Russian may be chosen too.

#include <array>
#include <string>
#include <string_view>

namespace game {

inline constexpr std::string_view kLanguageKey = "Language";
inline constexpr std::string_view kDefaultLanguage = "zh";
inline constexpr std::array<std::string_view, 3> kPlayerLanguages = {"zh", "en", "ru"};

bool IsPlayerLanguage(std::string_view code);
// The stored choice; empty when none was made, or when the stored text is not a language the
// player can choose (logged, and left for the next choice to replace).
std::string StoredLanguage();
// Stores the choice and applies it; false (and nothing changes) for an unknown code.
bool ChooseLanguage(std::string_view code);

}  // namespace game
