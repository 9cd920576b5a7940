/*
 * Forwards the game's channel requests to the one bridge the component owns, adding checks and
 * shared flags where a plain call is not enough. Instance finds or creates the facade, and
 * OnCreate supplies a platform bridge if none is set. Flags and the channel number return
 * directly, while other results come back through SDKCallBack. From OnStart to OnDestroy the
 * component is registered with ClientEventDispatcher, and OnUpdate watches the Android exit keys.
 */
#include "game/channel/sdk_manager.h"

#include "engine/base/log.h"
#include "engine/input/input.h"
#include "engine/reflect/component_registry.h"
#include "engine/runtime/application.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"
#include "game/channel/client_event_dispatcher.h"
#include "game/channel/desktop/sdk_interface_desktop.h"
#include "game/channel/ios/sdk_interface_ios.h"
#include "game/channel/ivra_ads_data.h"
#include "game/channel/sdk_callback.h"

namespace game {
namespace {

constexpr std::string_view kReturnGame = "ReturnGame";

// Does not own the facade: once the component is gone, Get yields null and Instance builds a new
// one.
engine::Weak<SDKManager> gInstance;

}  // namespace

ENGINE_REGISTER_COMPONENT(SDKManager)

std::unique_ptr<SDKInterface> MakePlatformBridge() {
    // Anything that is not "iOS", Android included, gets the desktop bridge.
    if (engine::Application::Platform() == "iOS") return std::make_unique<SDKInterfaceIOS>();
    return std::make_unique<SDKInterfaceDesktop>();
}

SDKManager& SDKManager::Instance() {
    if (SDKManager* live = gInstance.Get()) return *live;
    engine::Engine& engine = engine::Engine::Current();
    // Called for its effect alone: the callback receiver has to exist before a bridge can report
    // to it.
    SDKCallBack::Instance();
    engine::Node* node = engine.ActiveScene().CreateNode("SDKManager");
    SDKManager* facade = node->AddComponent<SDKManager>();
    engine.KeepAcrossLoads(*node);
    gInstance = facade;
    return *facade;
}

// The previous bridge is destroyed here, so a reference taken earlier from Bridge() must not be
// used afterwards.
void SDKManager::SetBridge(std::unique_ptr<SDKInterface> bridge) {
    _bridge = std::move(bridge);
}

void SDKManager::OnCreate() {
    // A bridge that was already set is kept.
    if (!_bridge) _bridge = MakePlatformBridge();
    // Lets a facade placed in a scene become the one Instance returns; a second one does not
    // displace a live first.
    if (!gInstance) gInstance = this;
}

void SDKManager::OnStart() {
    // Nothing is done on ReturnGame; the registration is the channel integration's contract.
    ClientEventDispatcher::Instance().AddListener(kReturnGame, *this, [](std::string_view) {});
}

void SDKManager::OnUpdate() {
    // The phone's back and home keys leave the game, on Android only; once a frame even when
    // both go down together.
    if (engine::Application::Platform() != "Android") return;
    const engine::Input& input = engine::Input::Current();
    if (input.BackPressed() || input.GetKeyDown(engine::Key::Home)) Exit();
}

// Pairs with the registration in OnStart, so the dispatcher does not keep a listener for a
// destroyed component.
void SDKManager::OnDestroy() {
    ClientEventDispatcher::Instance().RemoveListener(kReturnGame, *this);
}

// Reads the login state from SDKCallBack and does not set it; a repeated call while logged in only
// logs.
void SDKManager::Login() {
    if (SDKCallBack::Instance().IsLogin) {
        engine::log::Debug("玩家已经登录");
        return;
    }
    Bridge().Login();
}

void SDKManager::switchAccount() {
    Bridge().SwitchAccount();
}

void SDKManager::Logout() {
    Bridge().Logout();
}

// Banner and large native advertisement each mark the other as not allowed while shown, and hiding
// one allows the other again. The marks live in IvraAdsData for other code to read.
void SDKManager::ShowBanner(const std::string& msg) {
    Bridge().ShowBanner(msg);
    IvraAdsData::CanShowBigNative = false;
}

void SDKManager::HidenBanner() {
    Bridge().HideBanner();
    IvraAdsData::CanShowBigNative = true;
}

void SDKManager::ShowSplash() {
    Bridge().ShowSplash();
}

bool SDKManager::IsInterFlag() {
    return Bridge().getIntersFlag();
}

void SDKManager::ShowInters() {
    if (IsInterFlag()) Bridge().ShowInters();
}

bool SDKManager::IsVideoFlag() {
    return Bridge().getVideoFlag();
}

// With no video ready, neither the event nor the advertisement happens, so a caller waiting on
// OnRewardVideo gets no report from this call. The event is dispatched before the bridge is asked
// to show the video.
void SDKManager::ShowReward() {
    if (!Bridge().getVideoFlag()) return;
    ClientEventDispatcher::Instance().Dispatch(kReturnGame);
    Bridge().ShowReward();
}

// The banner mark changes only when an advertisement was ready; an early return leaves it as it
// was.
void SDKManager::ShowBigNative() {
    if (!Bridge().getBigNativeFlag()) return;
    Bridge().showBigNative();
    IvraAdsData::CanShowBanner = false;
}

void SDKManager::HideBigNative() {
    Bridge().hideBigNative();
    IvraAdsData::CanShowBanner = true;
}

void SDKManager::GetGift(const std::string& code) {
    Bridge().Gift(code);
}

// Without a login the call starts one instead, and the purchase is not remembered: the caller has
// to call Pay again once logged in.
void SDKManager::Pay(int Price, const std::string& ProductId, const std::string& ProductName,
                     const std::string& ProductDesc) {
    if (SDKCallBack::Instance().IsLogin)
        Bridge().Pay(Price, ProductId, ProductName, ProductDesc);
    else
        Bridge().Login();
}

void SDKManager::SetPropDeliveredComplete(const std::string& orderId) {
    Bridge().SetPropDeliveredComplete(orderId);
}

void SDKManager::QueryGameDate(const std::string& url) {
    Bridge().queryGameData(url);
}

void SDKManager::setGameArchive(const std::string& GameArchiveVersion,
                                const std::string& gameArchive) {
    Bridge().setGameArchive(GameArchiveVersion, gameArchive);
}

void SDKManager::getGameArchive(const std::string& GameArchiveVersion) {
    Bridge().getGameArchive(GameArchiveVersion);
}

void SDKManager::ClearGameArchive(const std::string& GameArchiveVersion) {
    Bridge().ClearGameArchive(GameArchiveVersion);
}

void SDKManager::UmCustomEvent(const std::string& Event) {
    Bridge().UmCustomEvent(Event);
}

void SDKManager::UmCustomEvents(const std::string& key, const std::string& value) {
    Bridge().UmCustomEvents(key, value);
}

void SDKManager::getBlockedWords(const std::string& str) {
    Bridge().getBlockedWords(str.empty() ? "default" : str);
}

int SDKManager::requestChannelValue() {
    return Bridge().requestChannelValue();
}

void SDKManager::Exit() {
    Bridge().Exit();
}

}  // namespace game
