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
