/*
 * Answers the game's channel requests inside the process: screens, the archive store and the
 * preference store do the work, and results go back through SDKCallBack. Login queues two
 * deliveries on one delay, while payments and rewarded videos report from a callback once the
 * player has acted. Splash, interstitial and rewarded video start only while IsDesktopScreenFree
 * holds. The queued and stored lambdas capture values and weak pointers instead of the bridge
 * itself, because they can run after it is gone.
 */
#include "game/channel/desktop/sdk_interface_desktop.h"

#include "engine/base/log.h"
#include "engine/base/value.h"
#include "engine/runtime/application.h"
#include "engine/storage/storage.h"
#include "game/channel/desktop/desktop_ad_overlay.h"
#include "game/channel/desktop/desktop_ad_panels.h"
#include "game/channel/desktop/desktop_channel_node.h"
#include "game/channel/desktop/desktop_payment_dialog.h"
#include "game/channel/ivra_mask_word_manager.h"
#include "game/channel/sdk_callback.h"
#include "game/channel/sdk_manager.h"

namespace game {
namespace {

constexpr std::string_view kLoginFailsKey = "DesktopLoginFails";
constexpr std::string_view kLastOrderKey = "DesktopLastOrder";

std::string NextOrderId() {
    // Numbered across runs, so an order id is never handed out twice.
    const int number = engine::Storage::Prefs().GetInt(kLastOrderKey) + 1;
    // Stored before the id is handed out, so a run that ends right afterwards cannot repeat it:
    // with 7 stored, 8 is written and "desktop-8" returned.
    engine::Storage::Prefs().SetInt(kLastOrderKey, number);
    return "desktop-" + std::to_string(number);
}

}  // namespace

DesktopChannelSettings DesktopChannelSettings::FromPreferences() {
    DesktopChannelSettings settings;
    // Only the value 1 makes logins fail; any other number leaves them succeeding.
    settings.loginFails = engine::Storage::Prefs().GetInt(kLoginFailsKey) == 1;
    return settings;
}

SDKInterfaceDesktop::SDKInterfaceDesktop(DesktopChannelSettings settings)
    : settings_(std::move(settings)), archive_(engine::Application::DataDirectory()) {
    // The simulated channel is ready at once; it says so as a phone's SDK does.
    SDKCallBack::Instance().ReportInitSDKSuccessful();
}

void SDKInterfaceDesktop::Login() {
    // A second request while one is being answered changes nothing, as on a phone's login sheet.
    if (*loginPending_) return;
    *loginPending_ = true;
    // One delay serves both the post and the report below, since their order counts on falling due
    // together.
    const float delay = settings_.loginDelaySeconds;
    SDKCallBack& receiver = SDKCallBack::Instance();
    // Both deliveries fall due together and run in this order: the id is in place before the
    // success callback runs.
    receiver.Post(
        [pending = std::weak_ptr<bool>(loginPending_), fails = settings_.loginFails,
         uid = settings_.uid] {
            // Cleared before the result is reported, so a callback that hears of a failure can ask
            // for a login again at once.
            if (auto flag = pending.lock()) *flag = false;
            if (fails)
                engine::log::Info("desktop channel: login refused (DesktopLoginFails is 1)");
            else
                SDKManager::Instance().uid = uid;
        },
        delay);
    // Chosen at request time, like the copy captured above, so a change made through Settings()
    // during the wait cannot make the two deliveries disagree.
    if (settings_.loginFails)
        receiver.ReportLoginFail(delay);
    else
        receiver.ReportLoginSuccess(delay);
}

void SDKInterfaceDesktop::SwitchAccount() {
    SDKCallBack::Instance().ReportSwitchAccount();
}

void SDKInterfaceDesktop::Logout() {
    SDKCallBack::Instance().ReportLoginOut();
}

void SDKInterfaceDesktop::Exit() {
    engine::Application::Quit();
}

void SDKInterfaceDesktop::ShowBanner(const std::string& msg) {
    DesktopAdPanels::Instance().ShowBanner(msg);
}

void SDKInterfaceDesktop::HideBanner() {
    DesktopAdPanels::Instance().HideBanner();
}

void SDKInterfaceDesktop::ShowSplash() {
    // A splash asked for while another full-screen view is up is dropped; with no callback passed,
    // nobody waits for its end.
    if (IsDesktopScreenFree())
        DesktopAdOverlay::Instance().Show(DesktopAdKind::Splash, settings_.splashSeconds, nullptr);
}

bool SDKInterfaceDesktop::getIntersFlag() {
    return IsDesktopScreenFree();
}

void SDKInterfaceDesktop::ShowInters() {
    // Checked again here because a sheet or an overlay may have opened since getIntersFlag was
    // read.
    if (!IsDesktopScreenFree()) return;
    engine::log::Debug("desktop channel: interstitial shown");
    DesktopAdOverlay::Instance().Show(DesktopAdKind::Interstitial, settings_.interstitialSeconds,
                                      nullptr);
}

bool SDKInterfaceDesktop::getVideoFlag() {
    return IsDesktopScreenFree();
}

void SDKInterfaceDesktop::ShowReward() {
    // A dropped request sends no reward result, so a caller that waits for one should ask
    // getVideoFlag first.
    if (!IsDesktopScreenFree()) return;
    DesktopAdOverlay::Instance().Show(
        DesktopAdKind::Rewarded, settings_.rewardedSeconds, [](bool watchedToEnd) {
            SDKCallBack::Instance().ReportRewardVideo(watchedToEnd ? "1" : "0");
        });
}

bool SDKInterfaceDesktop::getBigNativeFlag() {
    // Only this flag holds the large native advertisement back while a full-screen view is up;
    // showBigNative does not check for itself.
    return IsDesktopScreenFree();
}

void SDKInterfaceDesktop::showBigNative() {
    DesktopAdPanels::Instance().ShowBigNative();
}

void SDKInterfaceDesktop::hideBigNative() {
    DesktopAdPanels::Instance().HideBigNative();
}

void SDKInterfaceDesktop::checkBigNative() {
    // The desktop channel always has a large native advertisement loaded.
    engine::log::Debug("desktop channel: large native ad ready, {}",
                       DesktopAdPanels::Instance().IsBigNativeShown() ? "shown" : "hidden");
}

// The price appears as the bare integer, 6 as "6", with no currency. The sheet can outlive the
// bridge, so the answer holds its own copy of the product id and only a weak pointer to the order
// set: a late answer is still reported, but its order is no longer recorded.
void SDKInterfaceDesktop::Pay(int Price, const std::string& ProductId,
                              const std::string& ProductName, const std::string& /*ProductDesc*/) {
    const bool opened = DesktopPaymentDialog::Instance().Open(
        std::to_string(Price), ProductName,
        [ProductId,
         undelivered = std::weak_ptr<std::set<std::string>>(undelivered_)](bool confirmed) {
            // A cancelled payment uses up no order number and reports an empty order id.
            if (!confirmed) {
                SDKCallBack::Instance().ReportPayResult(1, ProductId, "");
                return;
            }
            std::string orderId = NextOrderId();
            // Recorded before the report, so the receiver finds the order known when it confirms
            // the delivery.
            if (auto orders = undelivered.lock()) orders->insert(orderId);
            SDKCallBack::Instance().ReportPayResult(0, ProductId, std::move(orderId));
        });
    // A payment asked for while another one is open fails rather than vanishing.
    if (!opened) SDKCallBack::Instance().ReportPayResult(1, ProductId, "");
}

void SDKInterfaceDesktop::SetPropDeliveredComplete(const std::string& orderId) {
    // erase returns 1 for a waiting order and 0 otherwise, so a second confirmation of the same
    // order ends here. The set lives in memory only, and an order from an earlier run counts as
    // unknown.
    if (undelivered_->erase(orderId) == 0) {
        // The id comes from the caller, so at most 64 characters of it reach the log.
        engine::log::Error("desktop channel: delivery of unknown or delivered order '{}'",
                           orderId.substr(0, 64));
        return;
    }
    engine::log::Info("desktop channel: order {} delivered", orderId);
}

void SDKInterfaceDesktop::Gift(const std::string& /*msg*/) {
    // The desktop channel hands out no gift codes.
    SDKCallBack::Instance().ReportRedeemResult(0, "", "unknown gift code");
}

void SDKInterfaceDesktop::queryGameData(const std::string& /*Url*/) {
    // No resource server stands behind the desktop channel: the answer holds no address.
    SDKCallBack::Instance().ReportResourceResult("");
}

// The common answer to saving, reading and clearing, sent as JSON text. A refused save for version
// "2" gives code 1, gameArchiveVersion "2" and an empty gameArchive, so a failed request never
// echoes the text it was given.
void SDKInterfaceDesktop::ReportArchive(const std::string& version, bool ok,
                                        const std::string& archive) {
    engine::Value::Object answer{{"code", ok ? 0 : 1},
                                 {"gameArchiveVersion", version},
                                 {"gameArchive", ok ? archive : std::string()}};
    SDKCallBack::Instance().ReportGameArchiveResult(engine::ToJson(engine::Value(answer)));
}

void SDKInterfaceDesktop::setGameArchive(const std::string& gameArchiveVersion,
                                         const std::string& gameArchive) {
    // A successful save sends the saved text back with code 0.
    ReportArchive(gameArchiveVersion, archive_.Set(gameArchiveVersion, gameArchive), gameArchive);
}

void SDKInterfaceDesktop::getGameArchive(const std::string& gameArchiveVersion) {
    // Reading reports code 0 even when the version holds nothing; the caller recognises that case
    // by the empty text.
    ReportArchive(gameArchiveVersion, true, archive_.Get(gameArchiveVersion));
}

void SDKInterfaceDesktop::ClearGameArchive(const std::string& gameArchiveVersion) {
    ReportArchive(gameArchiveVersion, archive_.Clear(gameArchiveVersion), "");
}

void SDKInterfaceDesktop::Openforum() {
    // Nothing opens and no callback follows; the request leaves only this log entry.
    engine::log::Info("desktop channel: the channel's forum is not part of the desktop edition");
}

void SDKInterfaceDesktop::OpenMoreGame() {
    engine::log::Info(
        "desktop channel: the channel's game list is not part of the desktop edition");
}

void SDKInterfaceDesktop::UmCustomEvent(const std::string& Event) {
    // The event calls end in the log and are sent nowhere from here.
    engine::log::Info("UmCustomEvent {}", Event);
}

void SDKInterfaceDesktop::UmCustomEvents(const std::string& key, const std::string& value) {
    engine::log::Info("UmCustomEvents {} {}", key, value);
}

void SDKInterfaceDesktop::UmRegisterEvent(const std::string& Event) {
    engine::log::Info("UmRegisterEvent {}", Event);
}

void SDKInterfaceDesktop::getBlockedWords(const std::string& words) {
    const IvraMaskWordManager& masks = IvraMaskWordManager::Instance();
    // The loaded state travels with the match, so the receiver can tell words that are not listed
    // from a lookup made without a loaded list.
    SDKCallBack::Instance().ReportBlockedWordsResult(masks.loaded, masks.Contains(words));
}

}  // namespace game
