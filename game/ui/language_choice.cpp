/*
 * Checks, stores and applies the player's language, with kPlayerLanguages deciding which codes are
 * accepted on both reading and writing.
 */
#include "game/ui/language_choice.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/localisation/localisation.h"
#include "engine/storage/storage.h"

namespace game {

bool IsPlayerLanguage(std::string_view code) {
    // The match is exact and case-sensitive: "en" passes, "EN" and "en-US" do not.
    return std::find(kPlayerLanguages.begin(), kPlayerLanguages.end(), code) !=
           kPlayerLanguages.end();
}

std::string StoredLanguage() {
    std::string stored = engine::Storage::Prefs().GetString(kLanguageKey);
    if (stored.empty() || IsPlayerLanguage(stored)) return stored;
    // The logged text is cut to 32 bytes, so a corrupt preference cannot flood the log.
    engine::log::Warn("preference {}: '{}' is not one of zh, en, ru; the default is used",
                      kLanguageKey, stored.substr(0, 32));
    return {};
}

bool ChooseLanguage(std::string_view code) {
    if (!IsPlayerLanguage(code)) return false;
    engine::Storage::Prefs().SetString(kLanguageKey, code);
    engine::Localisation::Current().SetLanguage(code);
    return true;
}

}  // namespace game
