#pragma once
// Encoding of the requests sent to the Android plug-in and decoding of its answers. Answers
// come from outside the game: anything malformed (not JSON, wrong types, an unknown code, a
// missing nested object, too large or too deeply nested) is refused with a message saying
// what is wrong, and never yields a message.

#include <optional>
#include <string>
#include <string_view>

#include "game/channel/android/android_message_codes.h"

namespace game {

// Larger answers are refused unread; a game archive is the largest legitimate one.
constexpr std::size_t kMaxAndroidMessageBytes = 256 * 1024;
// Identifiers inside answers (product, order, prop type) are at most this long.
constexpr std::size_t kMaxAndroidFieldBytes = 256;

struct AndroidRequest {
    int code = 0;
    std::string text;
    bool operator==(const AndroidRequest&) const = default;
};

// A request whose text is passed as it is (a banner code, a gift code, an event name...).
AndroidRequest EncodeRequest(SendAndroid code, std::string text = {});
// Requests with several arguments carry them as a JSON object text.
AndroidRequest EncodePay(int price, std::string_view productId, std::string_view productName,
                         std::string_view productDesc);
AndroidRequest EncodeSetGameArchive(std::string_view gameArchiveVersion,
                                    std::string_view gameArchive);
AndroidRequest EncodeCustomEvents(std::string_view key, std::string_view value);

struct AndroidPayResult {
    int payResult = 0;  // 0 success, 1 failure
    std::string productId;
    std::string orderId;
};

struct AndroidRedeemResult {
    int propNumber = 0;
    std::string propType;
    std::string msg;
};

struct AndroidBlockedWordsResult {
    bool reqSuccess = false;
    bool isContain = false;
};

struct AndroidMessage {
    FromAndroid type = FromAndroid::InitSDKSuccessful;
    std::string msg;
    // Set for PayResult, onRedeemResult and OnSelectResult, whose "msg" is a JSON object text.
    std::optional<AndroidPayResult> pay;
    std::optional<AndroidRedeemResult> redeem;
    std::optional<AndroidBlockedWordsResult> blockedWords;
};

// The message, or none with `error` saying what is wrong.
std::optional<AndroidMessage> DecodeAndroidMessage(std::string_view text, std::string& error);

}  // namespace game
