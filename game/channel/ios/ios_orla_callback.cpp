/*
 * Turns text messages from the iOS side into calls on SDKCallBack and SDKManager. Receive picks
 * the handler by the method's exact name; login and logout also record their state in the
 * preference store, and a user id is stored only after a check. The receiver is a component on its
 * own node, found again through a weak reference and rebuilt if that node is destroyed.
 */
#include "game/channel/ios/ios_orla_callback.h"

#include "engine/base/log.h"
#include "engine/reflect/component_registry.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"
#include "engine/storage/storage.h"
#include "game/channel/channel_uid.h"
#include "game/channel/sdk_callback.h"
#include "game/channel/sdk_manager.h"

namespace game {
namespace {

constexpr std::string_view kLogoKey = "Logo";

}  // namespace

ENGINE_REGISTER_COMPONENT(IosOrlaCallBack)

IosOrlaCallBack& IosOrlaCallBack::Instance() {
    static engine::Weak<IosOrlaCallBack> instance;
    if (IosOrlaCallBack* live = instance.Get()) return *live;
    engine::Engine& engine = engine::Engine::Current();
    engine::Node* node = engine.ActiveScene().CreateNode("IosOrlaCallBack");
    instance = node->AddComponent<IosOrlaCallBack>();
    engine.KeepAcrossLoads(*node);
    return *instance.Get();
}

void IosOrlaCallBack::Receive(std::string_view method, const std::string& msg) {
    // The comparison is case-sensitive, and these spellings are the protocol: renaming a handler
    // must leave the strings as they are.
    if (method == "LogoInCallBack")
        LogoInCallBack(msg);
    else if (method == "LogoOutCallBack")
        LogoOutCallBack(msg);
    else if (method == "ShowVideoCallBack")
        ShowVideoCallBack(msg);
    else if (method == "GetUID")
        GetUID(msg);
    else
        engine::log::Error("iOS channel message dropped: unknown method '{}'",
                           method.substr(0, 64));
}

void IosOrlaCallBack::LogoInCallBack(const std::string& msg) {
    // Any other text, an empty one included, counts as a failed login and leaves the stored state
    // untouched.
    if (msg == "200") {
        engine::log::Debug("回调登录成功");
        // Every write of the preference store is committed at once.
        engine::Storage::Prefs().SetInt(kLogoKey, 100);
        SDKCallBack::Instance().ReportLoginSuccess();
    } else {
        SDKCallBack::Instance().ReportLoginFail();
        engine::log::Debug("回调登录失败");
    }
}

void IosOrlaCallBack::LogoOutCallBack(const std::string& /*msg*/) {
    // Undoes the 100 that a successful login stores under the same key.
    engine::Storage::Prefs().SetInt(kLogoKey, 0);
    engine::log::Debug("回调登出");
    SDKCallBack::Instance().ReportLoginOut();
}

void IosOrlaCallBack::ShowVideoCallBack(const std::string& msg) {
    // The text is passed on unchanged; the desktop bridge uses "1" for a video watched to the end
    // and "0" otherwise.
    SDKCallBack::Instance().ReportRewardVideo(msg);
    engine::log::Debug("播放激励视频回调");
}

void IosOrlaCallBack::GetUID(const std::string& msg) {
    // Checked before the assignment, so a rejected id leaves the previous one in place.
    if (!IsAcceptableUid(msg)) {
        engine::log::Error("iOS channel user id dropped: empty, longer than {} bytes or not text",
                           kMaxUidLength);
        return;
    }
    SDKManager::Instance().uid = msg;
    // The id goes through UidForLog instead of being logged directly.
    engine::log::Debug("uid为{}", UidForLog(msg));
}

}  // namespace game
