/*
 * Turns one JSON answer of the plug-in into a report on SDKCallBack. ReceiveAndroidMessage decodes
 * the text and logs a refusal; Deliver then picks the report by message type and hands over the
 * fields that type carries. The one check of content made here is on the login's user id, and
 * failing it is the only way a decoded message of a known type is refused.
 */
#include "game/channel/android/android_message_receiver.h"

#include "engine/base/log.h"
#include "engine/runtime/application.h"
#include "game/channel/android/android_message_codec.h"
#include "game/channel/channel_uid.h"
#include "game/channel/sdk_callback.h"
#include "game/channel/sdk_manager.h"

namespace game {
namespace {

bool Deliver(AndroidMessage message) {
    SDKCallBack& receiver = SDKCallBack::Instance();
    switch (message.type) {
        case FromAndroid::InitSDKSuccessful:
            receiver.ReportInitSDKSuccessful();
            return true;
        case FromAndroid::InitSDKFail:
            receiver.ReportInitSDKFail();
            return true;
        case FromAndroid::LoginSuccess:
            // Checked before anything is posted, so a refused id leaves the stored uid alone and
            // reports neither login success nor failure. An id of 129 bytes is one over the limit
            // and is dropped; the log line gives the limit, not the id.
            if (!IsAcceptableUid(message.msg)) {
                engine::log::Error(
                    "Android channel message dropped: the login's user id is empty, longer than {} "
                    "bytes "
                    "or not text",
                    kMaxUidLength);
                return false;
            }
            // The id is in place before the success callback, which is delivered after it.
            receiver.Post([uid = message.msg] { SDKManager::Instance().uid = uid; });
            receiver.ReportLoginSuccess();
            return true;
        case FromAndroid::LoginFail:
            receiver.ReportLoginFail();
            return true;
        case FromAndroid::Exit:
            receiver.Post([] { engine::Application::Quit(); });
            return true;
        case FromAndroid::PayResult:
            // Dereferenced without a test: the decoder sets pay for this type and refuses an
            // answer that lacks it. The same holds for redeem and blockedWords below.
            receiver.ReportPayResult(message.pay->payResult, std::move(message.pay->productId),
                                     std::move(message.pay->orderId));
            return true;
        case FromAndroid::onRedeemResult:
            receiver.ReportRedeemResult(message.redeem->propNumber,
                                        std::move(message.redeem->propType),
                                        std::move(message.redeem->msg));
            return true;
        case FromAndroid::onResult:
            receiver.ReportRewardVideo(std::move(message.msg));
            return true;
        case FromAndroid::onResourceResult:
            receiver.ReportResourceResult(std::move(message.msg));
            return true;
        case FromAndroid::LogOut:
            receiver.ReportLoginOut();
            return true;
        case FromAndroid::onSwitchAccount:
            receiver.ReportSwitchAccount();
            return true;
        case FromAndroid::GameArchive:
            receiver.ReportGameArchiveResult(std::move(message.msg));
            return true;
        case FromAndroid::OnSelectResult:
            receiver.ReportBlockedWordsResult(message.blockedWords->reqSuccess,
                                              message.blockedWords->isContain);
            return true;
    }
    // The switch has no default, so a compiler that warns about unhandled enumerators can point
    // out a newly added code; until it gets a case, it ends here as not accepted.
    return false;
}

}  // namespace

bool ReceiveAndroidMessage(std::string_view text) {
    std::string error;
    std::optional<AndroidMessage> message = DecodeAndroidMessage(text, error);
    if (!message) {
        // The error may quote the input: keep the line short.
        constexpr std::size_t kMaxQuoted = 200;
        // A 500-byte error is logged as its first 200 bytes and three dots.
        if (error.size() > kMaxQuoted) error = error.substr(0, kMaxQuoted) + "...";
        engine::log::Error("Android channel message dropped: {}", error);
        return false;
    }
    return Deliver(std::move(*message));
}

}  // namespace game
