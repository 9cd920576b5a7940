// Every text a player can read in the content comes from the translation tables: labels name a
// key that every language has, and no label outside the developer-only nodes carries words of
// its own (numbers, counters and signs such as "×" or "$" need no translation).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/value.h"
#include "engine/localisation/localisation.h"
#include "tests/support/test_world.h"

namespace {

using engine::Value;

// Letters (any script) in a label's own text; the close sign is not a word.
bool HasWords(std::string text) {
    for (std::size_t at; (at = text.find("×")) != std::string::npos;) text.erase(at, 2);
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80 || std::isalpha(byte)) return true;
    }
    return false;
}

struct Label {
    std::string where;
    std::string key;
    std::string text;
};

// Text components and Text overrides of prefab instances, with the node path they sit under;
// nodes marked debugOnly (and what is under them) are left out.
void Collect(const Value& value, const std::string& where, std::vector<Label>& labels) {
    if (value.IsArray()) {
        for (const Value& item : value.AsArray()) Collect(item, where, labels);
        return;
    }
    if (!value.IsObject()) return;
    if (const Value* debugOnly = value.Find("debugOnly"); debugOnly && debugOnly->AsBool()) return;
    std::string here = where;
    if (const Value* name = value.Find("name");
        name && name->IsString() && value.Find("components"))
        here += "/" + name->AsString();
    const Value* type = value.Find("type");
    const bool isText = type && type->IsString() && type->AsString() == "Text";
    auto text = [&](const Value& component) {
        Label label{here, {}, {}};
        if (const Value* key = component.Find("_key"); key && key->IsString())
            label.key = key->AsString();
        if (const Value* own = component.Find("_text"); own && own->IsString())
            label.text = own->AsString();
        labels.push_back(std::move(label));
    };
    if (isText) text(value);
    for (const auto& [member, child] : value.AsObject()) {
        if (member == "Text" && child.IsObject())
            text(child);  // an override of an instance's label
        else
            Collect(child, here, labels);
    }
}

TEST(ContentTexts, EveryLabelIsTranslatedAndNoneCarriesItsOwnWords) {
    namespace fs = std::filesystem;
    testing_support::TestWorld world;
    engine::Localisation& tables = engine::Localisation::Current();
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(BRICKHAUL_CONTENT_DIR)) {
        const std::string path = entry.path().string();
        if (!path.ends_with(".scene.json") && !path.ends_with(".prefab.json")) continue;
        if (path.find("/samples/") != std::string::npos) continue;  // engine demos, not the game
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        Value root;
        std::string error;
        ASSERT_TRUE(engine::ParseJson(text.str(), root, error)) << path << ": " << error;
        ++files;
        std::vector<Label> labels;
        Collect(root, "", labels);
        for (const Label& label : labels) {
            const std::string where = path + " " + label.where;
            if (!label.key.empty())
                for (const std::string& language : tables.Languages()) {
                    ASSERT_TRUE(tables.SetLanguage(language));
                    EXPECT_TRUE(tables.Has(label.key))
                        << where << ": no " << language << " text for \"" << label.key << "\"";
                }
            else
                EXPECT_FALSE(HasWords(label.text))
                    << where << ": \"" << label.text << "\" is not in the translation tables";
        }
    }
    EXPECT_GT(files, 0);
}

}  // namespace
