/*
 * Exercises the language tables, the choice of a language, the lookup of texts and the labels that
 * follow the language. A fixture starts a test world and gathers log lines of level Warn and
 * above, so tests can count warnings as well as compare texts. Tests that read texts set a
 * language first, since what they expect depends on the current one.
 */
#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/localisation/localisation.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "tests/support/test_world.h"

namespace {

using engine::Localisation;

class LocalisationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The observer is a plain callback without captures, so the fixture travels through the
        // `self` pointer. Each line is copied into a string because a view need not outlive the
        // call.
        engine::log::SetObserver(
            [](engine::log::Level level, std::string_view line, void* self) {
                if (level >= engine::log::Level::Warn)
                    static_cast<LocalisationTest*>(self)->logged.emplace_back(line);
            },
            this);
    }
    Localisation& loc() { return Localisation::Current(); }

    testing_support::TestWorld world;
    std::vector<std::string> logged;
};

TEST_F(LocalisationTest, EveryTableTranslatesExactlyTheKeysOfTheEnglishOne) {
    const std::vector<std::string> languages = loc().Languages();
    EXPECT_EQ(languages, (std::vector<std::string>{"en", "ru", "zh-Hans"}));
    // English is the reference: its key list is read while it is the current language, then
    // compared with the list of each language in turn.
    ASSERT_TRUE(loc().SetLanguage("en"));
    const std::vector<std::string> english = loc().Keys();
    for (const char* key : {"Need more", "Offer", "CapacityUpgradeText", "SpeedUpgradeText",
                            "Maximum upgrades!", "Level", "Need Level", "Generator", "Plank"})
        EXPECT_TRUE(loc().Has(key)) << key;
    for (const std::string& language : languages) {
        ASSERT_TRUE(loc().SetLanguage(language));
        // Whole lists are compared, so a missing key fails as surely as an extra one, and Keys()
        // has to give the same order for each table.
        EXPECT_EQ(loc().Keys(), english) << language;
    }
    // The streamed part runs only when the check fails, so front() is not reached on an empty
    // list.
    EXPECT_TRUE(logged.empty()) << logged.front();
}

struct LanguageCase {
    const char* asked;
    const char* chosen;
};

TEST_F(LocalisationTest, ALanguageIsChosenByCodeAliasOrLocale) {
    // The order matters at the end: "ru" comes last, and the checks after the loop expect Russian
    // to be still current.
    const LanguageCase cases[] = {
        {"zh", "zh-Hans"},     {"ChineseSimplified", "zh-Hans"},
        {"ru_RU.UTF-8", "ru"}, {"EN-us", "en"},
        {"zh-CN", "zh-Hans"},  {"ru", "ru"},
    };
    for (const LanguageCase& c : cases) {
        EXPECT_TRUE(loc().SetLanguage(c.asked)) << c.asked;
        EXPECT_EQ(loc().Language(), c.chosen) << c.asked;
    }
    EXPECT_FALSE(loc().SetLanguage("fr_FR"));
    EXPECT_EQ(loc().Language(), "ru") << "an unknown language keeps the current one";
    // One line in all: the six accepted spellings raise no warning, the refused one raises a
    // single one.
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("'fr_FR'"), std::string::npos);
    EXPECT_EQ(loc().Translate("Need more"), "Нужно ещё");
}

TEST_F(LocalisationTest, AMissingKeyShowsItselfWithOneWarningPerKeyAndLanguage) {
    loc().SetLanguage("zh");
    EXPECT_EQ(loc().Translate("Need more"), "还需要");
    EXPECT_EQ(engine::Translate("No such text"), "No such text");
    EXPECT_EQ(engine::Translate("No such text"), "No such text");
    // Two lookups of the same missing key leave one line; the same key under English then adds the
    // second.
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("\"No such text\""), std::string::npos);
    loc().SetLanguage("en");
    engine::Translate("No such text");
    EXPECT_EQ(logged.size(), 2u) << "reported again for another language";
}

TEST_F(LocalisationTest, ALabelWithAKeyFollowsTheLanguageUntilItsTextIsSetDirectly) {
    loc().SetLanguage("en");
    world.LoadText(R"({"name": "t", "nodes": [{"name": "C", "components": [{"type": "Canvas"}],
        "children": [{"name": "Title", "components": [{"type": "Text", "_key": "Maximum upgrades!"}]}]}]})");
    engine::Text* title = engine::UiSystem::Current().FindText("Title");
    EXPECT_EQ(title->GetText(), "Maximum upgrades!");
    loc().SetLanguage("ru");
    EXPECT_EQ(title->GetText(), "Максимальный уровень!");
    // Setting the text directly cuts the label off from its key, so the change to Chinese below
    // leaves "12/15" alone.
    title->SetText("12/15");
    loc().SetLanguage("zh");
    EXPECT_EQ(title->GetText(), "12/15");
}

// A label keeps its place among the listeners while hidden (showing it again changes no list)
// and leaves when destroyed.
TEST_F(LocalisationTest, AHiddenLabelFollowsTheLanguageAndLeavesTheListenersWhenDestroyed) {
    loc().SetLanguage("en");
    world.LoadText(R"({"name": "t", "nodes": [{"name": "C", "components": [{"type": "Canvas"}],
        "children": [{"name": "Title", "components": [{"type": "Text", "_key": "Maximum upgrades!"}]}]}]})");
    engine::Text* title = engine::UiSystem::Current().FindText("Title");
    engine::Node& node = title->GetNode();
    const std::size_t listeners = loc().OnLanguageChanged().Count();
    node.SetActive(false);
    // The language changes while the label is hidden, so the Russian text seen after showing it
    // proves that it was not left with the old one.
    loc().SetLanguage("ru");
    node.SetActive(true);
    EXPECT_EQ(title->GetText(), "Максимальный уровень!");
    EXPECT_EQ(loc().OnLanguageChanged().Count(), listeners);
    world.Scene().Destroy(node);
    // Destroy only marks the node until the end of the frame, so the listener count drops after
    // this step.
    world.Step();
    EXPECT_EQ(loc().OnLanguageChanged().Count(), listeners - 1);
}

TEST_F(LocalisationTest, AWrongTableIsRefusedWithEveryFaultNamed) {
    engine::Value table;
    std::string error;
    // The text is well-formed JSON, so parsing succeeds and both faults are left for LoadTable to
    // find: a number among the texts and a member it does not know.
    ASSERT_TRUE(engine::ParseJson(R"({"texts": {"Ok": "Fine", "Count": 3}, "alias": ["x"]})", table,
                                  error));
    const std::string errors = loc().LoadTable("xx", table, "xx.json");
    EXPECT_NE(errors.find("xx.json: texts.\"Count\" is a number, not a string"), std::string::npos)
        << errors;
    EXPECT_NE(errors.find("xx.json: unknown member \"alias\""), std::string::npos) << errors;
    // Even the good entry "Ok" is dropped with the rest, so "xx" does not become a language.
    EXPECT_FALSE(loc().SetLanguage("xx")) << "nothing of a wrong table is kept";
}

}  // namespace
