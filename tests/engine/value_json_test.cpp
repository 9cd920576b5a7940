#include <gtest/gtest.h>

#include "engine/base/value.h"

namespace {

TEST(ValueJson, TextTheLibraryRefusesIsAnErrorNotAnException) {
    engine::Value out;
    std::string error;
    EXPECT_FALSE(engine::ParseJson(R"({"n": 1e400})", out, error));
    EXPECT_NE(error.find("number overflow"), std::string::npos) << error;
    EXPECT_FALSE(engine::ParseJson("{\"s\": \"\xff\"}", out, error));
    EXPECT_NE(error.find("UTF-8"), std::string::npos) << error;
}

TEST(ValueJson, StringsThatAreNotUtf8AreWrittenWithReplacements) {
    const std::string text =
        engine::ToJson(engine::Value(std::string("a\xff"
                                                 "b")));
    EXPECT_EQ(text,
              "\"a\xEF\xBF\xBD"
              "b\"");
}

}  // namespace

namespace {

// Nesting is refused before any recursive walk, so deep text cannot exhaust the stack; brackets
// inside strings are text, not nesting.
TEST(ValueJson, NestingIsLimitedBeforeParsing) {
    const auto nested = [](int depth, const char* open, const char* close) {
        std::string text;
        for (int i = 0; i < depth; ++i) text += open;
        for (int i = 0; i < depth; ++i) text += close;
        return text;
    };
    struct Case {
        std::string text;
        bool accepted;
    };
    const Case cases[] = {
        {nested(engine::kMaxJsonDepth, "[", "]"), true},
        {nested(engine::kMaxJsonDepth + 1, "[", "]"), false},
        {nested(30000, "[", "]"), false},
        {nested(30000, "{\"a\":", "}"), false},
        {nested(30000, "[", ""), false},  // never closed
        {"[\"" + std::string(30000, '[') + "\"]", true},
        {"[\"\\\"" + std::string(30000, '{') + "\"]", true},
    };
    for (const Case& c : cases) {
        engine::Value out;
        std::string error;
        EXPECT_EQ(engine::ParseJson(c.text, out, error), c.accepted) << c.text.substr(0, 40);
        if (!c.accepted) {
            EXPECT_NE(error.find("nested deeper than 200"), std::string::npos) << error;
        }
    }
}

}  // namespace
