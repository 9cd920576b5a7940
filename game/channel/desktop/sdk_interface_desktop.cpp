#include "game/channel/desktop/sdk_interface_desktop.h"

#include "engine/base/log.h"
#include "engine/runtime/application.h"
#include "engine/storage/storage.h"
#include "game/channel/sdk_callback.h"
#include "game/channel/sdk_manager.h"

namespace game {
namespace {

constexpr std::string_view kLoginFailsKey = "DesktopLoginFails";

void NotYetOffered(std::string_view operation) {
    engine::log::Warn("desktop channel: {} is not offered yet", operation);
}

}  // namespace

DesktopChannelSettings DesktopChannelSettings::FromPreferences() {
    DesktopChannelSettings settings;
    settings.loginFails = engine::Storage::Prefs().GetInt(kLoginFailsKey) == 1;
    return settings;
}

SDKInterfaceDesktop::SDKInterfaceDesktop(DesktopChannelSettings settings)
    : settings_(std::move(settings)) {}

void SDKInterfaceDesktop::Login() {
    // A second request while one is being answered changes nothing, as on a phone's login sheet.
    if (*loginPending_) return;
    *loginPending_ = true;
    const float delay = settings_.loginDelaySeconds;
    SDKCallBack& receiver = SDKCallBack::Instance();
    // Both deliveries fall due together and run in this order: the id is in place before the
    // success callback runs.
    receiver.Post(
        [pending = std::weak_ptr<bool>(loginPending_), fails = settings_.loginFails,
         uid = settings_.uid] {
            if (auto flag = pending.lock()) *flag = false;
            if (fails)
                engine::log::Info("desktop channel: login refused (DesktopLoginFails is 1)");
            else
                SDKManager::Instance().uid = uid;
        },
        delay);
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

void SDKInterfaceDesktop::ShowBanner(const std::string&) {
    NotYetOffered("ShowBanner");
}
void SDKInterfaceDesktop::HideBanner() {
    NotYetOffered("HideBanner");
}
void SDKInterfaceDesktop::ShowSplash() {
    NotYetOffered("ShowSplash");
}
bool SDKInterfaceDesktop::getIntersFlag() {
    return false;
}
void SDKInterfaceDesktop::ShowInters() {
    NotYetOffered("ShowInters");
}
bool SDKInterfaceDesktop::getVideoFlag() {
    return false;
}
void SDKInterfaceDesktop::ShowReward() {
    NotYetOffered("ShowReward");
}
bool SDKInterfaceDesktop::getBigNativeFlag() {
    return false;
}
void SDKInterfaceDesktop::showBigNative() {
    NotYetOffered("showBigNative");
}
void SDKInterfaceDesktop::hideBigNative() {
    NotYetOffered("hideBigNative");
}
void SDKInterfaceDesktop::checkBigNative() {
    NotYetOffered("checkBigNative");
}
void SDKInterfaceDesktop::Pay(int, const std::string&, const std::string&, const std::string&) {
    NotYetOffered("Pay");
}
void SDKInterfaceDesktop::SetPropDeliveredComplete(const std::string&) {
    NotYetOffered("SetPropDeliveredComplete");
}
void SDKInterfaceDesktop::Gift(const std::string&) {
    NotYetOffered("Gift");
}
void SDKInterfaceDesktop::queryGameData(const std::string&) {
    NotYetOffered("queryGameData");
}
void SDKInterfaceDesktop::setGameArchive(const std::string&, const std::string&) {
    NotYetOffered("setGameArchive");
}
void SDKInterfaceDesktop::getGameArchive(const std::string&) {
    NotYetOffered("getGameArchive");
}
void SDKInterfaceDesktop::ClearGameArchive(const std::string&) {
    NotYetOffered("ClearGameArchive");
}
void SDKInterfaceDesktop::Openforum() {
    NotYetOffered("Openforum");
}
void SDKInterfaceDesktop::OpenMoreGame() {
    NotYetOffered("OpenMoreGame");
}
void SDKInterfaceDesktop::UmCustomEvent(const std::string&) {
    NotYetOffered("UmCustomEvent");
}
void SDKInterfaceDesktop::UmCustomEvents(const std::string&, const std::string&) {
    NotYetOffered("UmCustomEvents");
}
void SDKInterfaceDesktop::UmRegisterEvent(const std::string&) {
    NotYetOffered("UmRegisterEvent");
}
void SDKInterfaceDesktop::getBlockedWords(const std::string&) {
    NotYetOffered("getBlockedWords");
}

}  // namespace game
