/*
 * Loads one table of texts per language from JSON and looks texts up by key in the table of the
 * current language. Files go through LoadDirectory to LoadTable, which stores a table only when
 * all of it is valid. Match turns a code, alias or locale into the code of a stored table, and
 * SetLanguage switches to that code and signals the change. Tables have to be loaded before a
 * language is chosen, since Match sees only stored ones.
 */
#include "engine/localisation/localisation.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "engine/base/log.h"
#include "engine/runtime/application.h"
#include "engine/runtime/engine.h"

namespace engine {
namespace {

// "ru_RU.UTF-8" → "ru-ru"; matching ignores case, separators and encodings.
std::string Normalise(std::string_view language) {
    std::string out;
    for (char c : language) {
        // The encoding or modifier and all after it is dropped: "de_DE@euro" becomes "de-de".
        if (c == '.' || c == '@') break;
        // tolower is undefined for negative values, which non-ASCII bytes have where char is
        // signed.
        out += c == '_' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

}  // namespace

Localisation::Localisation() {
    // Without an engine there is no content directory, so the object starts with no tables and the
    // fallback language.
    if (!Engine::HasCurrent()) return;
    const std::filesystem::path dir =
        std::filesystem::path(Engine::Current().Config().contentDirectory) / "localisation";
    // A missing directory is not an error; without this check LoadDirectory would report it as
    // unreadable.
    if (std::filesystem::is_directory(dir))
        if (const std::string errors = LoadDirectory(dir.string()); !errors.empty())
            log::Error("{}", errors);
    const std::string& system = Application::SystemLanguage();
    // Asking Match first avoids the warning SetLanguage logs on a miss. If neither the system
    // language nor the fallback has a table, the first code in map order is taken: with only "fr"
    // and "ru" loaded, a German system gets "fr".
    if (Match(system))
        SetLanguage(system);
    else if (!tables_.empty() && !Match(kFallbackLanguage))
        language_ = tables_.begin()->first;
}

Localisation& Localisation::Current() {
    return Engine::Current().GetService<Localisation>();
}

std::string Localisation::LoadDirectory(const std::string& directory) {
    std::string errors;
    const auto fail = [&errors](const std::string& e) {
        errors += (errors.empty() ? "" : "\n") + e;
    };
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    // With ec, a directory that cannot be opened gives an empty loop instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(directory, ec))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    if (ec) fail("localisation: cannot read '" + directory + "': " + ec.message());
    // Directory order is unspecified; sorting keeps the errors in the same order on every run.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        std::string text, error;
        Value table;
        if (!ReadTextFile(file.string(), text, error) || !ParseJson(text, table, error)) {
            fail(file.string() + ": " + error);
            continue;
        }
        if (std::string e = LoadTable(file.stem().string(), table, file.string()); !e.empty())
            fail(e);
    }
    return errors;
}

std::string Localisation::LoadTable(const std::string& code, const Value& value,
                                    const std::string& origin) {
    std::vector<std::string> errors;
    Table table;
    if (!value.IsObject())
        errors.push_back("the table must be an object");
    else
        for (const auto& [member, item] : value.AsObject()) {
            if (member == "aliases" && item.IsArray()) {
                for (std::size_t i = 0; i < item.AsArray().size(); ++i) {
                    const Value& alias = item.AsArray()[i];
                    if (alias.IsString())
                        table.aliases.push_back(alias.AsString());
                    else
                        errors.push_back("aliases[" + std::to_string(i) + "] is not a string");
                }
            } else if (member == "texts" && item.IsObject()) {
                for (const auto& [key, text] : item.AsObject()) {
                    if (text.IsString())
                        table.texts[key] = text.AsString();
                    else
                        errors.push_back("texts.\"" + key + "\" is a " +
                                         std::string(Value::TypeName(text.GetType())) +
                                         ", not a string");
                }
            } else if (member == "aliases" || member == "texts") {
                // Reached only when the value has the wrong type, as the branches above took the
                // well-formed cases.
                errors.push_back("\"" + member + "\" must be " +
                                 (member == "aliases" ? "a list of strings" : "an object"));
            } else {
                errors.push_back("unknown member \"" + member + "\" (expected aliases, texts)");
            }
        }
    // A table with any error is dropped whole, so a faulty reload leaves the earlier table of this
    // code in place.
    if (!errors.empty()) {
        std::string out;
        for (const std::string& e : errors) out += (out.empty() ? "" : "\n") + origin + ": " + e;
        return out;
    }
    tables_[code] = std::move(table);
    return {};
}

// Returns a pointer to the key inside tables_, or null; it stays valid as long as that entry does,
// since map nodes do not move.
const std::string* Localisation::Match(std::string_view language) const {
    const std::string wanted = Normalise(language);
    const auto find = [this](const std::string& name) -> const std::string* {
        // Tables are tried in code order, each with its code and then its aliases, so an alias in
        // an earlier table wins over the code of a later one.
        for (const auto& [code, table] : tables_) {
            if (Normalise(code) == name) return &code;
            for (const std::string& alias : table.aliases)
                if (Normalise(alias) == name) return &code;
        }
        return nullptr;
    };
    if (const std::string* code = find(wanted)) return code;
    // Only the part before the first dash is tried next: "zh-Hans-CN" falls back to "zh", not to
    // "zh-hans".
    if (const std::size_t dash = wanted.find('-'); dash != std::string::npos)
        return find(wanted.substr(0, dash));
    return nullptr;
}

bool Localisation::SetLanguage(std::string_view language) {
    const std::string* code = Match(language);
    if (!code) {
        log::Warn("localisation: no table for the language '{}'; keeping '{}'", language,
                  language_);
        return false;
    }
    if (*code == language_) return true;
    language_ = *code;
    // The language is stored before the signal, so listeners already read the new texts.
    languageChanged_.Invoke();
    return true;
}

std::vector<std::string> Localisation::Languages() const {
    std::vector<std::string> out;
    for (const auto& [code, table] : tables_) out.push_back(code);
    return out;
}

std::string Localisation::Translate(std::string_view key) {
    return std::string(TranslateView(key));
}

std::string_view Localisation::TranslateView(std::string_view key) {
    if (const auto t = tables_.find(language_); t != tables_.end())
        if (const auto it = t->second.texts.find(key); it != t->second.texts.end())
            return it->second;
    // insert tells whether the pair is new, so only the first miss logs.
    std::string id = language_ + "\n" + std::string(key);
    if (reported_.insert(std::move(id)).second)
        log::Warn("localisation: no '{}' text for the key \"{}\"; showing the key", language_, key);
    // This view is the caller's own key and lives only as long as the characters passed in.
    return key;
}

// Unlike TranslateView, a miss here is neither logged nor recorded.
bool Localisation::Has(std::string_view key) const {
    const auto t = tables_.find(language_);
    return t != tables_.end() && t->second.texts.contains(key);
}

std::vector<std::string> Localisation::Keys() const {
    std::vector<std::string> keys;
    if (const auto t = tables_.find(language_); t != tables_.end())
        for (const auto& [key, text] : t->second.texts) keys.push_back(key);
    return keys;
}

// Texts are joined without a separator and repeats stay: "ab" and "b" give "abb". Keys and aliases
// are not included.
std::string Localisation::AllTexts() const {
    std::string all;
    for (const auto& [code, table] : tables_)
        for (const auto& [key, text] : table.texts) all += text;
    return all;
}

std::string Translate(std::string_view key) {
    return Localisation::Current().Translate(key);
}

std::string_view TranslateView(std::string_view key) {
    return Localisation::Current().TranslateView(key);
}

}  // namespace engine
