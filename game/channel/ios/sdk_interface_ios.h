#pragma once
// The bridge used on iOS. The channel's services are not offered there: every request is
// accepted and does nothing, except interstitials and rewarded videos, which go to the native
// entry points of IOSSDKManager. Results arrive through IosOrlaCallBack.

#include "game/channel/sdk_interface.h"

namespace game {

class SDKInterfaceIOS final : public SDKInterface {
public:
    // Makes sure the object that receives the native side's messages exists.
    SDKInterfaceIOS();

    void Login() override {}
    void SwitchAccount() override {}
    void Logout() override {}
    void ShowBanner(const std::string& /*msg*/) override {}
    void HideBanner() override {}
    void ShowSplash() override {}
    bool getIntersFlag() override { return true; }
    void ShowInters() override;
    bool getVideoFlag() override { return true; }
    void ShowReward() override;
    bool getBigNativeFlag() override { return false; }
    void showBigNative() override {}
    void hideBigNative() override {}
    void checkBigNative() override {}
    void Pay(int /*Price*/, const std::string& /*ProductId*/, const std::string& /*ProductName*/,
             const std::string& /*ProductDesc*/) override {}
    void SetPropDeliveredComplete(const std::string& /*orderId*/) override {}
    void Gift(const std::string& /*msg*/) override {}
    bool isSupportExit() override { return true; }
    void Exit() override {}
    void queryGameData(const std::string& /*Url*/) override {}
    void setGameArchive(const std::string& /*gameArchiveVersion*/,
                        const std::string& /*gameArchive*/) override {}
    void getGameArchive(const std::string& /*gameArchiveVersion*/) override {}
    void ClearGameArchive(const std::string& /*gameArchiveVersion*/) override {}
    void Openforum() override {}
    void OpenMoreGame() override {}
    void UmCustomEvent(const std::string& /*Event*/) override {}
    void UmCustomEvents(const std::string& /*key*/, const std::string& /*value*/) override {}
    void UmRegisterEvent(const std::string& /*Event*/) override {}
    void getBlockedWords(const std::string& /*words*/) override {}
    int requestChannelValue() override { return 0; }
};

}  // namespace game
