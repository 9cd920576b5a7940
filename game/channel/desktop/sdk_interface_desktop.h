#pragma once
// The bridge this edition runs with on the desktop: a channel simulated inside the game.
// - It reports its initialisation on the next frame after it is created.
// - Login succeeds after a short delay, unless the preference "DesktopLoginFails" is 1 (to try
//   the login gate); logout and account switches are answered on the next frame.
// - Interstitials, rewarded videos and the splash are full-screen overlays with a countdown and
//   a close button (DesktopAdOverlay); a rewarded video reports "1" only when watched to the
//   end and "0" when closed early. The banner and the large native ad are panels
//   (DesktopAdPanels).
// - Payments open a confirm-or-cancel sheet (DesktopPaymentDialog); a confirmed payment
//   reports code 0 with a new order id, a cancelled one code 1.
// - The cloud archive is kept in the data directory (DesktopArchiveStore); blocked words are
//   looked up in the mask-word asset (IvraMaskWordManager).
// Every result reaches SDKCallBack on a later frame.

#include <memory>
#include <set>
#include <string>

#include "game/channel/desktop/desktop_archive_store.h"
#include "game/channel/sdk_interface.h"

namespace game {

struct DesktopChannelSettings {
    // Real seconds between a login request and its answer.
    float loginDelaySeconds = 0.5f;
    bool loginFails = false;
    // The user id a successful login reports.
    std::string uid = "desktop-player";
    // Countdowns of the full-screen advertisements, in real seconds.
    float splashSeconds = 3.0f;
    float interstitialSeconds = 5.0f;
    float rewardedSeconds = 15.0f;

    // The defaults, with the failing login read from the preference store.
    static DesktopChannelSettings FromPreferences();
};

class SDKInterfaceDesktop final : public SDKInterface {
public:
    explicit SDKInterfaceDesktop(
        DesktopChannelSettings settings = DesktopChannelSettings::FromPreferences());

    DesktopChannelSettings& Settings() { return settings_; }
    bool IsLoginPending() const { return *loginPending_; }
    // Paid orders whose delivery has not been confirmed yet.
    const std::set<std::string>& UndeliveredOrders() const { return *undelivered_; }

    void Login() override;
    void SwitchAccount() override;
    void Logout() override;
    void ShowBanner(const std::string& msg) override;
    void HideBanner() override;
    void ShowSplash() override;
    bool getIntersFlag() override;
    void ShowInters() override;
    bool getVideoFlag() override;
    void ShowReward() override;
    bool getBigNativeFlag() override;
    void showBigNative() override;
    void hideBigNative() override;
    void checkBigNative() override;
    void Pay(int Price, const std::string& ProductId, const std::string& ProductName,
             const std::string& ProductDesc) override;
    void SetPropDeliveredComplete(const std::string& orderId) override;
    void Gift(const std::string& msg) override;
    bool isSupportExit() override { return true; }
    void Exit() override;
    void queryGameData(const std::string& Url) override;
    void setGameArchive(const std::string& gameArchiveVersion,
                        const std::string& gameArchive) override;
    void getGameArchive(const std::string& gameArchiveVersion) override;
    void ClearGameArchive(const std::string& gameArchiveVersion) override;
    void Openforum() override;
    void OpenMoreGame() override;
    void UmCustomEvent(const std::string& Event) override;
    void UmCustomEvents(const std::string& key, const std::string& value) override;
    void UmRegisterEvent(const std::string& Event) override;
    void getBlockedWords(const std::string& words) override;
    int requestChannelValue() override { return 0; }

private:
    void ReportArchive(const std::string& version, bool ok, const std::string& archive);

    DesktopChannelSettings settings_;
    // Shared with the deliveries still queued, which may outlive the bridge.
    std::shared_ptr<bool> loginPending_ = std::make_shared<bool>(false);
    std::shared_ptr<std::set<std::string>> undelivered_ = std::make_shared<std::set<std::string>>();
    DesktopArchiveStore archive_;
};

}  // namespace game
