// Feeds arbitrary bytes to the decoder of the Android plug-in's answers. Besides crashes and
// sanitizer reports, it stops on any decoded message that breaks the decoder's promises.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/channel/android/android_message_codec.h"

namespace {

void Require(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto message = game::DecodeAndroidMessage(text, error);
    if (!message) {
        Require(!error.empty());
        return 0;
    }
    Require(size <= game::kMaxAndroidMessageBytes);
    Require(message->msg.size() <= size);
    using game::FromAndroid;
    Require(message->pay.has_value() == (message->type == FromAndroid::PayResult));
    Require(message->redeem.has_value() == (message->type == FromAndroid::onRedeemResult));
    Require(message->blockedWords.has_value() == (message->type == FromAndroid::OnSelectResult));
    if (message->pay)
        Require(message->pay->productId.size() <= game::kMaxAndroidFieldBytes &&
                message->pay->orderId.size() <= game::kMaxAndroidFieldBytes);
    if (message->redeem)
        Require(message->redeem->propType.size() <= game::kMaxAndroidFieldBytes &&
                message->redeem->msg.size() <= game::kMaxAndroidFieldBytes);
    return 0;
}
