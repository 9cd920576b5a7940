/*
 * Checks reading JSON text into a Value tree and writing it back as text. ParseJson reports
 * failure through its return value and an error string, so the tests look at both, along with the
 * output value. The cases cover the shape of parsed trees, the place named in a syntax error,
 * bytes that are not UTF-8 and the limit on nesting.
 */
#include <gtest/gtest.h>

#include "engine/base/value.h"

namespace {

TEST(ValueJson, TextTheLibraryRefusesIsAnErrorNotAnException) {
    engine::Value out;
    std::string error;
    // 1e400 is beyond the range of a double, which ends near 1.8e308.
    EXPECT_FALSE(engine::ParseJson(R"({"n": 1e400})", out, error));
    EXPECT_NE(error.find("number overflow"), std::string::npos) << error;
    // The byte 0xFF cannot occur anywhere in valid UTF-8.
    EXPECT_FALSE(engine::ParseJson("{\"s\": \"\xff\"}", out, error));
    EXPECT_NE(error.find("UTF-8"), std::string::npos) << error;
}

// The tree is built as the text is read: every value must land in its own container, in order.
TEST(ValueJson, ParsedTreesKeepShapeOrderAndValues) {
    using engine::Value;
    // These helpers name the container type, which bare braces would leave open: object({}) and
    // array({}) are both empty but are different values.
    const auto object = [](Value::Object members) { return Value(std::move(members)); };
    const auto array = [](Value::Array items) { return Value(std::move(items)); };
    struct Case {
        const char* text;
        Value expected;
    };
    const Case cases[] = {
        {"7", Value(7)},
        {"\"a\\\"b\\u00e9\"", Value("a\"b\xC3\xA9")},
        {"[]", array({})},
        {"{}", object({})},
        {"[1, -2, 2.5, 18446744073709551615, true, null, \"s\"]",
         array({Value(1), Value(-2), Value(2.5), Value(18446744073709551615.0), Value(true),
                Value(), Value("s")})},
        {R"({"b": 1, "a": [2, {"c": [3, [4]], "d": {}}], "e": "f"})",
         object({{"b", Value(1)},
                 {"a", array({Value(2), object({{"c", array({Value(3), array({Value(4)})})},
                                                {"d", object({})}})})},
                 {"e", Value("f")}})},
        {R"([{"x": 1}, {"x": [2, 3]}, [], [[]]])",
         array({object({{"x", Value(1)}}), object({{"x", array({Value(2), Value(3)})}}), array({}),
                array({array({})})})},
        // A repeated key keeps its first place and its last value.
        {R"({"k": 1, "m": 2, "k": {"n": 3}})",
         object({{"k", object({{"n", Value(3)}})}, {"m", Value(2)}})},
    };
    for (const Case& c : cases) {
        Value out;
        std::string error;
        // Ends the whole test at the first text that fails to parse, as there would be no tree to
        // compare.
        ASSERT_TRUE(engine::ParseJson(c.text, out, error)) << c.text << ": " << error;
        EXPECT_EQ(out, c.expected) << c.text << " read as " << engine::ToJson(out);
    }
}

TEST(ValueJson, SyntaxErrorsNameTheirLineAndColumn) {
    engine::Value out = engine::Value(1);
    std::string error;
    EXPECT_FALSE(engine::ParseJson("{\n  \"a\": [1,\n  2 3]}", out, error));
    // Searching backwards from position 0 makes this a test of the prefix. On the third line "2"
    // stands in column 3 and "3" in column 5, where a comma or a bracket was due.
    EXPECT_EQ(error.rfind("line 3, column 5: syntax error", 0), 0u) << error;
    EXPECT_EQ(out, engine::Value(1)) << "a failed parse leaves the target alone";
    EXPECT_FALSE(engine::ParseJson("[1, 2", out, error));
    EXPECT_NE(error.find("syntax error"), std::string::npos) << error;
}

TEST(ValueJson, StringsThatAreNotUtf8AreWrittenWithReplacements) {
    // The literal is split because a hex escape takes in every hex digit that follows: "\xffb"
    // would be read as one character. The bad byte is written as EF BF BD, the UTF-8 form of the
    // replacement character U+FFFD.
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
    // A depth of 3 with brackets gives "[[[]]]"; an empty `close` leaves the text open.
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
    // The limit itself is still accepted and one level more is not. In the last text the escaped
    // quote does not end the string; a count that stopped there would take the 30000 braces for
    // nesting.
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
            // The text that is never closed must also fail for its depth, not for its missing
            // brackets.
            EXPECT_NE(error.find("nested deeper than 200"), std::string::npos) << error;
        }
    }
}

}  // namespace
