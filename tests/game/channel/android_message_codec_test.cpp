/*
 * Checks the Android message codec as plain functions on text, with no scene and no bridge.
 * Incoming texts go through DecodeAndroidMessage: a table of bad ones must each give no value and
 * a reason, and good ones must give the type code, the raw msg and, for codes 5, 6 and 13, a
 * parsed payload. Outgoing requests are checked by code and text, and larger ones are parsed back
 * so that escaping is proved by a round trip. The two directions number their codes separately: 2
 * comes in as a login success and goes out as a payment.
 */
#include "game/channel/android/android_message_codec.h"

#include <gtest/gtest.h>

#include "engine/base/value.h"

namespace {

using game::DecodeAndroidMessage;
using game::FromAndroid;
using game::SendAndroid;

// One row of the refusal table. The row's what also becomes the test's name, so two rows must
// still differ once punctuation and spaces have turned into underscores. The text is a std::string
// because some rows build theirs at run time.
struct Refused {
    const char* what;
    std::string text;
    const char* error;  // a part of the expected message
};

// Carries no state of its own; it exists so that each row runs and fails as a separate test.
class RefusedMessages : public ::testing::TestWithParam<Refused> {};

// Both checks are EXPECT, so a message that is wrongly accepted still shows what error text, if
// any, was left behind.
TEST_P(RefusedMessages, AreRefusedWithAReason) {
    std::string error;
    EXPECT_FALSE(DecodeAndroidMessage(GetParam().text, error).has_value());
    EXPECT_NE(error.find(GetParam().error), std::string::npos) << error;
}

// Gives balanced brackets, so Nested(3) is "[[[]]]". The result is well-formed JSON, which leaves
// depth as the only ground for refusing it.
std::string Nested(int depth) {
    return std::string(static_cast<std::size_t>(depth), '[') +
           std::string(static_cast<std::size_t>(depth), ']');
}

// Rows run from the raw text inward: JSON syntax, the outer object, type, msg, then the JSON
// carried inside msg. In the payload rows the other fields are well formed, so the expected reason
// can come from one field only. 1e300 fits a double and fails as a non-integer, while 1e400 is
// beyond a double and fails as JSON. The 40 brackets sit inside a string, so the outer message is
// shallow and the depth limit must also hold for the second parse.
INSTANTIATE_TEST_SUITE_P(
    Android, RefusedMessages,
    ::testing::Values(
        Refused{"empty", "", "not JSON"}, Refused{"not JSON", "type=2&msg=uid", "not JSON"},
        Refused{"truncated", R"({"type": 2, "msg": "u)", "not JSON"},
        Refused{"an array", R"([2, "uid"])", "not an object"},
        Refused{"a string", R"("LoginSuccess")", "not an object"},
        Refused{"no type", R"({"msg": "uid"})", "\"type\" is missing"},
        Refused{"type as text", R"({"type": "2", "msg": "uid"})", "\"type\" is a string"},
        Refused{"fractional type", R"({"type": 2.5, "msg": "uid"})", "not an integer"},
        Refused{"huge type", R"({"type": 1e300, "msg": "uid"})", "not an integer"},
        Refused{"number overflow", R"({"type": 1e400})", "not JSON"},
        Refused{"unknown code", R"({"type": 11, "msg": ""})", "unknown type 11"},
        Refused{"negative code", R"({"type": -1, "msg": ""})", "unknown type -1"},
        Refused{"msg as number", R"({"type": 2, "msg": 42})", "\"msg\" is a number"},
        Refused{"msg as object", R"({"type": 8, "msg": {"url": "x"}})", "\"msg\" is a object"},
        Refused{"pay without msg", R"({"type": 5})", "\"msg\" is missing"},
        Refused{"pay msg not JSON", R"({"type": 5, "msg": "ok"})", "\"msg\" is not JSON"},
        Refused{"pay msg an array", R"({"type": 5, "msg": "[0]"})", "not an object"},
        Refused{"pay without orderId",
                R"({"type": 5, "msg": "{\"payResult\": 0, \"productId\": \"Coin1\"}"})",
                "\"msg.orderId\" is missing"},
        Refused{"pay result as text",
                R"({"type": 5, "msg": "{\"payResult\": \"0\", \"productId\": \"a\", )"
                R"(\"orderId\": \"b\"}"})",
                "\"msg.payResult\" is a string"},
        Refused{"pay id too long",
                R"({"type": 5, "msg": "{\"payResult\": 0, \"productId\": \")" +
                    std::string(300, 'x') + R"(\", \"orderId\": \"b\"}"})",
                "\"msg.productId\" is longer than 256"},
        Refused{"redeem without propType",
                R"({"type": 6, "msg": "{\"propNumber\": 5, \"msg\": \"success\"}"})",
                "\"msg.propType\" is missing"},
        Refused{"redeem count fractional",
                R"({"type": 6, "msg": "{\"propNumber\": 0.5, \"propType\": \"golds\", )"
                R"(\"msg\": \"success\"}"})",
                "\"msg.propNumber\" is not an integer"},
        Refused{"blocked words as text",
                R"({"type": 13, "msg": "{\"reqSuccess\": \"true\", \"isContain\": false}"})",
                "\"msg.reqSuccess\" is a string"},
        Refused{
            "oversized",
            R"({"type": 8, "msg": ")" + std::string(game::kMaxAndroidMessageBytes, 'a') + R"("})",
            "bytes, more than"},
        Refused{"nested too deep", R"({"type": 8, "msg": "", "x": )" + Nested(100000) + "}",
                "nested deeper"},
        Refused{"nested msg too deep", R"({"type": 5, "msg": ")" + Nested(40) + R"("})",
                "nested deeper"}),
    [](const ::testing::TestParamInfo<Refused>& param) {
        // GoogleTest accepts only letters, digits and underscores in a parameter name, so "type as
        // text" becomes type_as_text. The cast matters because isalnum is undefined for a negative
        // char.
        std::string name = param.param.what;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

// The single cases cover 0, 2, 5, 6 and 13 and the loop covers the rest. Code 11 is the gap
// between them, which the refusal table expects to be unknown.
TEST(AndroidMessageCodec, DecodesEveryKnownAnswer) {
    std::string error;
    auto login = DecodeAndroidMessage(R"({"type": 2, "msg": "user-1"})", error);
    ASSERT_TRUE(login) << error;
    EXPECT_EQ(login->type, FromAndroid::LoginSuccess);
    EXPECT_EQ(login->msg, "user-1");

    auto init = DecodeAndroidMessage(R"({"type": 0})", error);
    ASSERT_TRUE(init) << error;
    EXPECT_EQ(init->type, FromAndroid::InitSDKSuccessful);
    EXPECT_EQ(init->msg, "") << "an answer that carries nothing may leave msg out";

    // The payload is JSON text inside a JSON string, hence the escaped quotes: the first parse
    // yields msg, the second yields the fields of pay.
    auto pay = DecodeAndroidMessage(
        R"({"type": 5, "msg": "{\"payResult\": 0, \"productId\": \"Coin5\", \"orderId\": \"o-9\"}"})",
        error);
    // Both the message and its payload must be present before the lines below dereference them.
    ASSERT_TRUE(pay && pay->pay) << error;
    EXPECT_EQ(pay->pay->payResult, 0);
    EXPECT_EQ(pay->pay->productId, "Coin5");
    EXPECT_EQ(pay->pay->orderId, "o-9");

    auto redeem = DecodeAndroidMessage(
        R"({"type": 6, "msg": "{\"propNumber\": 50, \"propType\": \"golds\", \"msg\": \"success\"}"})",
        error);
    ASSERT_TRUE(redeem && redeem->redeem) << error;
    EXPECT_EQ(redeem->redeem->propNumber, 50);
    EXPECT_EQ(redeem->redeem->propType, "golds");
    EXPECT_EQ(redeem->redeem->msg, "success");

    auto words = DecodeAndroidMessage(
        R"({"type": 13, "msg": "{\"reqSuccess\": true, \"isContain\": true}"})", error);
    ASSERT_TRUE(words && words->blockedWords) << error;
    EXPECT_TRUE(words->blockedWords->isContain);

    // These codes keep msg as plain text, and an unknown key such as "extra" does no harm. Code 12
    // is among them, so an archive answer is not parsed here even though its msg normally holds
    // JSON.
    for (int code : {1, 3, 4, 7, 8, 9, 10, 12}) {
        auto plain = DecodeAndroidMessage(
            R"({"type": )" + std::to_string(code) + R"(, "msg": "text", "extra": [1, 2]})", error);
        ASSERT_TRUE(plain) << code << ": " << error;
        EXPECT_EQ(static_cast<int>(plain->type), code);
        EXPECT_EQ(plain->msg, "text");
    }
}

// Short requests are compared whole or by code; those with several arguments pack them into a JSON
// object.
TEST(AndroidMessageCodec, RequestsCarryTheirCodeAndArguments) {
    EXPECT_EQ(game::EncodeRequest(SendAndroid::BannerAD, "0"), (game::AndroidRequest{4, "0"}));
    EXPECT_EQ(game::EncodeRequest(SendAndroid::ClearGameArchive, "1").code, 31);
    EXPECT_EQ(game::EncodeRequest(SendAndroid::ShowSplash).code, 11);

    engine::Value pay;
    std::string error;
    // The quote in the name and the non-ASCII description would break or change the text if the
    // encoder joined strings without escaping.
    const game::AndroidRequest request = game::EncodePay(5, "Coin5", "de\"fault", "默认");
    EXPECT_EQ(request.code, 2);
    ASSERT_TRUE(engine::ParseJson(request.text, pay, error)) << error;
    EXPECT_EQ(pay.Find("price")->AsNumber(), 5);
    EXPECT_EQ(pay.Find("productId")->AsString(), "Coin5");
    EXPECT_EQ(pay.Find("productName")->AsString(), "de\"fault");
    EXPECT_EQ(pay.Find("productDesc")->AsString(), "默认");

    engine::Value archive;
    // The archive is itself JSON but travels as a string value, so it must come back character for
    // character and not as a nested object.
    const game::AndroidRequest set = game::EncodeSetGameArchive("1", R"({"level": 3})");
    EXPECT_EQ(set.code, 25);
    ASSERT_TRUE(engine::ParseJson(set.text, archive, error)) << error;
    EXPECT_EQ(archive.Find("gameArchive")->AsString(), R"({"level": 3})");

    // Comparing the exact text also fixes the key order and the absence of spaces.
    EXPECT_EQ(game::EncodeCustomEvents("Coin", "100"),
              (game::AndroidRequest{21, R"({"key":"Coin","value":"100"})"}));
}

}  // namespace
