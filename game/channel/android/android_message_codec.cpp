/*
 * Translates between the game's typed messages and the JSON text exchanged with the Android side.
 * Outgoing calls pair a numeric code with a text, built as a JSON object where there are several
 * fields. Incoming text passes size, depth, syntax and object checks in ParseObject, then
 * FieldReader takes out typed members and DecodeAndroidMessage picks a decoder by type. Some types
 * carry a second JSON document as a string in "msg", which goes through the same checks again. A
 * failure returns no message and leaves the reason in error.
 */
#include "game/channel/android/android_message_codec.h"

#include <cmath>
#include <limits>

#include "engine/base/value.h"

namespace game {
namespace {

// Deeper documents are refused before they are parsed: the plug-in's objects are two levels
// deep, and the document tree is built recursively.
constexpr int kMaxNesting = 16;

// Tracks the open brackets in one pass without recursion, so it can run ahead of the recursive
// parser. With a limit of 16, the seventeenth open level makes it return true. A false result says
// nothing about whether the text is well formed; that is left to the parser.
bool NestingExceeds(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (char c : text) {
        // Brackets inside strings are plain text: {"a":"[["} reaches depth 1, not 3.
        if (inString) {
            // The character after a backslash is skipped, so an escaped quote does not end the
            // string and an escaped backslash does not escape what follows it.
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

bool ParseObject(std::string_view text, std::string_view what, engine::Value& out,
                 std::string& error) {
    // The cheap length test comes first and bounds the work of the scan and the parse. A text of
    // exactly the limit passes.
    if (text.size() > kMaxAndroidMessageBytes) {
        error = std::string(what) + " is " + std::to_string(text.size()) +
                " bytes, more than the " + std::to_string(kMaxAndroidMessageBytes) + " allowed";
        return false;
    }
    if (NestingExceeds(text, kMaxNesting)) {
        error =
            std::string(what) + " is nested deeper than " + std::to_string(kMaxNesting) + " levels";
        return false;
    }
    std::string parseError;
    if (!engine::ParseJson(text, out, parseError)) {
        error = std::string(what) + " is not JSON: " + parseError;
        return false;
    }
    // Valid JSON may also be a bare number, string or array; FieldReader looks members up by name,
    // so only an object goes on.
    if (!out.IsObject()) {
        error = std::string(what) + " is a JSON " +
                std::string(engine::Value::TypeName(out.GetType())) + ", not an object";
        return false;
    }
    return true;
}

// Reads members of one object, naming the object's path in every error.
class FieldReader {
public:
    // The object and the error string are held by reference and must outlive the reader; the
    // prefix is its own copy.
    FieldReader(const engine::Value& object, std::string prefix, std::string& error)
        : object_(object), prefix_(std::move(prefix)), error_(error) {}

    bool Int(std::string_view name, int& out) {
        const engine::Value* v = Find(name);
        if (!v) return false;
        if (!v->IsNumber()) return WrongType(name, "an integer", *v);
        const double d = v->AsNumber();
        // JSON numbers arrive as double, and converting one outside the range of int is undefined
        // behaviour, so everything is checked before the cast. 3.0 gives 3, while 3.5 and
        // 2147483648 are refused. On failure out keeps its old value.
        if (!std::isfinite(d) || std::trunc(d) != d ||
            d < static_cast<double>(std::numeric_limits<int>::min()) ||
            d > static_cast<double>(std::numeric_limits<int>::max())) {
            error_ = "field \"" + prefix_ + std::string(name) + "\" is not an integer in range";
            return false;
        }
        out = static_cast<int>(d);
        return true;
    }

    bool Bool(std::string_view name, bool& out) {
        const engine::Value* v = Find(name);
        if (!v) return false;
        if (!v->IsBool()) return WrongType(name, "true or false", *v);
        out = v->AsBool();
        return true;
    }

    bool String(std::string_view name, std::size_t maxBytes, std::string& out) {
        const engine::Value* v = Find(name);
        if (!v) return false;
        if (!v->IsString()) return WrongType(name, "a string", *v);
        // The limit counts bytes, not characters, so text outside ASCII reaches it with fewer
        // characters.
        if (v->AsString().size() > maxBytes) {
            error_ = "field \"" + prefix_ + std::string(name) + "\" is longer than " +
                     std::to_string(maxBytes) + " bytes";
            return false;
        }
        out = v->AsString();
        return true;
    }

    // Unlike Find, this leaves error untouched, so an optional field can be probed without
    // reporting a failure.
    bool Has(std::string_view name) const { return object_.Find(name) != nullptr; }

private:
    const engine::Value* Find(std::string_view name) {
        const engine::Value* v = object_.Find(name);
        if (!v) error_ = "field \"" + prefix_ + std::string(name) + "\" is missing";
        return v;
    }
    bool WrongType(std::string_view name, std::string_view expected, const engine::Value& v) {
        error_ = "field \"" + prefix_ + std::string(name) + "\" is a " +
                 std::string(engine::Value::TypeName(v.GetType())) + ", not " +
                 std::string(expected);
        return false;
    }

    const engine::Value& object_;
    std::string prefix_;
    std::string& error_;
};

// Casting any other integer would give an enum value that the rest of the code does not expect, so
// only the listed codes pass; 11, for one, is refused. A new message type has to be added here
// before it can be decoded.
std::optional<FromAndroid> KnownType(int code) {
    switch (code) {
        case 0:
        case 1:
        case 2:
        case 3:
        case 4:
        case 5:
        case 6:
        case 7:
        case 8:
        case 9:
        case 10:
        case 12:
        case 13:
            return static_cast<FromAndroid>(code);
        default:
            return std::nullopt;
    }
}

bool DecodePay(const std::string& msg, AndroidMessage& out, std::string& error) {
    engine::Value object;
    // To the outer scan this text was the content of a string, so its brackets were not counted;
    // it needs its own size and depth check.
    if (!ParseObject(msg, "field \"msg\"", object, error)) return false;
    FieldReader fields(object, "msg.", error);
    AndroidPayResult pay;
    // Reading stops at the first bad field, so error names that one. The result is gathered in a
    // local and stored only when complete, which keeps out.pay unset on failure.
    if (!fields.Int("payResult", pay.payResult) ||
        !fields.String("productId", kMaxAndroidFieldBytes, pay.productId) ||
        !fields.String("orderId", kMaxAndroidFieldBytes, pay.orderId))
        return false;
    out.pay = std::move(pay);
    return true;
}

bool DecodeRedeem(const std::string& msg, AndroidMessage& out, std::string& error) {
    engine::Value object;
    if (!ParseObject(msg, "field \"msg\"", object, error)) return false;
    FieldReader fields(object, "msg.", error);
    AndroidRedeemResult redeem;
    // The inner object has a "msg" of its own; an error there is reported as "msg.msg", which
    // tells it apart from the outer field.
    if (!fields.Int("propNumber", redeem.propNumber) ||
        !fields.String("propType", kMaxAndroidFieldBytes, redeem.propType) ||
        !fields.String("msg", kMaxAndroidFieldBytes, redeem.msg))
        return false;
    out.redeem = std::move(redeem);
    return true;
}

bool DecodeBlockedWords(const std::string& msg, AndroidMessage& out, std::string& error) {
    engine::Value object;
    if (!ParseObject(msg, "field \"msg\"", object, error)) return false;
    FieldReader fields(object, "msg.", error);
    AndroidBlockedWordsResult result;
    if (!fields.Bool("reqSuccess", result.reqSuccess) ||
        !fields.Bool("isContain", result.isContain))
        return false;
    out.blockedWords = result;
    return true;
}

std::string JsonObjectText(engine::Value::Object members) {
    // Going through Value and ToJson leaves quoting and escaping to the JSON writer, so a quote in
    // a product name can't break the text.
    return engine::ToJson(engine::Value(std::move(members)));
}

}  // namespace

AndroidRequest EncodeRequest(SendAndroid code, std::string text) {
    return {static_cast<int>(code), std::move(text)};
}

AndroidRequest EncodePay(int price, std::string_view productId, std::string_view productName,
                         std::string_view productDesc) {
    return EncodeRequest(SendAndroid::Pay, JsonObjectText({{"price", price},
                                                           {"productId", productId},
                                                           {"productName", productName},
                                                           {"productDesc", productDesc}}));
}

AndroidRequest EncodeSetGameArchive(std::string_view gameArchiveVersion,
                                    std::string_view gameArchive) {
    return EncodeRequest(
        SendAndroid::setGameArchive,
        JsonObjectText({{"gameArchiveVersion", gameArchiveVersion}, {"gameArchive", gameArchive}}));
}

AndroidRequest EncodeCustomEvents(std::string_view key, std::string_view value) {
    return EncodeRequest(SendAndroid::UmCustomEvents,
                         JsonObjectText({{"key", key}, {"value", value}}));
}

std::optional<AndroidMessage> DecodeAndroidMessage(std::string_view text, std::string& error) {
    engine::Value object;
    if (!ParseObject(text, "the message", object, error)) return std::nullopt;
    FieldReader fields(object, "", error);
    int code = 0;
    // The type is read first because it decides whether "msg" is required and how it is read.
    if (!fields.Int("type", code)) return std::nullopt;
    const std::optional<FromAndroid> type = KnownType(code);
    if (!type) {
        error = "unknown type " + std::to_string(code);
        return std::nullopt;
    }
    AndroidMessage message;
    message.type = *type;
    // Answers that carry nothing may leave "msg" out; one that is present must be a string.
    if (fields.Has("msg") && !fields.String("msg", kMaxAndroidMessageBytes, message.msg))
        return std::nullopt;
    const bool nested = message.type == FromAndroid::PayResult ||
                        message.type == FromAndroid::onRedeemResult ||
                        message.type == FromAndroid::OnSelectResult;
    // The check above lets a missing "msg" through, but these three types have their data in it.
    // Has sets no error, so the text is written here.
    if (nested && !fields.Has("msg")) {
        error = "field \"msg\" is missing";
        return std::nullopt;
    }
    // The lambda turns the switch into a single result. msg refers to message.msg while message is
    // also the output, which works because the decoders write only their own result member and
    // leave msg alone.
    const bool decoded = [&] {
        switch (message.type) {
            case FromAndroid::PayResult:
                return DecodePay(message.msg, message, error);
            case FromAndroid::onRedeemResult:
                return DecodeRedeem(message.msg, message, error);
            case FromAndroid::OnSelectResult:
                return DecodeBlockedWords(message.msg, message, error);
            // The remaining types have no inner document; their "msg", if there was one, stays as
            // raw text.
            default:
                return true;
        }
    }();
    if (!decoded) return std::nullopt;
    return message;
}

}  // namespace game
