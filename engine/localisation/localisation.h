#pragma once
// Texts shown to the player, by key, in the chosen language. One table per language lives in
// <content>/localisation/<code>.json:
//   { "aliases": ["English", "en-US"], "texts": { "Need more": "Need more", ... } }
// The file name is the language code (en, zh-Hans, ru); a language is chosen by its code, an
// alias, or a locale such as "ru_RU.UTF-8" or "zh-CN" (matched by the part before the region).
// The tables are read when the service is first used; the language starts as the system's.
// A key without a text in the current language is shown as the key itself, with a warning
// logged once per key and language.

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/value.h"
#include "engine/events/signal.h"
#include "engine/runtime/service.h"

namespace engine {

class Localisation final : public Service {
public:
    static constexpr std::string_view kFallbackLanguage = "en";

    // Reads the content directory's tables and picks the system language.
    Localisation();
    static Localisation& Current();

    // Reads every table in a directory (a table replaces one of its language); returns the errors
    // (each naming the file and the entry), empty on success. Good tables are kept even if another
    // file is wrong.
    std::string LoadDirectory(const std::string& directory);
    // Adds or replaces one language's table; returns the errors, empty on success.
    std::string LoadTable(const std::string& code, const Value& table, const std::string& origin);

    // Chooses a language by code, alias or locale; false (and a warning) when no table matches,
    // keeping the current language.
    bool SetLanguage(std::string_view language);
    const std::string& Language() const { return language_; }
    std::vector<std::string> Languages() const;
    // Heard after every change of language (labels with a key refresh themselves).
    Signal<>& OnLanguageChanged() { return languageChanged_; }

    std::string Translate(std::string_view key);
    // The same text without a copy: a view into the table (or `key` itself when the table has no
    // such key), valid until the tables or the language change.
    std::string_view TranslateView(std::string_view key);
    bool Has(std::string_view key) const;
    // The keys of the current language's table, sorted.
    std::vector<std::string> Keys() const;
    // Every text of every table, for fonts that need to know which glyphs to carry.
    std::string AllTexts() const;

private:
    struct Table {
        std::vector<std::string> aliases;
        std::map<std::string, std::string, std::less<>> texts;
    };
    const std::string* Match(std::string_view language) const;

    std::map<std::string, Table, std::less<>> tables_;
    std::string language_{kFallbackLanguage};
    std::set<std::string, std::less<>> reported_;  // "language\nkey" already warned about
    Signal<> languageChanged_;
};

// The current engine's translation of a key.
std::string Translate(std::string_view key);
std::string_view TranslateView(std::string_view key);

}  // namespace engine
