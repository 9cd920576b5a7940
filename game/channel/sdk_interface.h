#pragma once
// The channel SDK bridge: every channel service the game can reach, in the order of its
// virtual slots. Only SDKManager calls it; results come back through SDKCallBack, always on a
// later frame of the main loop.

#include <string>

namespace game {

class SDKInterface {
public:
    virtual ~SDKInterface() = default;

    virtual void Login() = 0;
    virtual void SwitchAccount() = 0;
    virtual void Logout() = 0;
    virtual void ShowBanner(const std::string& msg) = 0;
    virtual void HideBanner() = 0;
    virtual void ShowSplash() = 0;
    virtual bool getIntersFlag() = 0;
    virtual void ShowInters() = 0;
    virtual bool getVideoFlag() = 0;
    virtual void ShowReward() = 0;
    virtual bool getBigNativeFlag() = 0;
    virtual void showBigNative() = 0;
    virtual void hideBigNative() = 0;
    virtual void checkBigNative() = 0;
    virtual void Pay(int Price, const std::string& ProductId, const std::string& ProductName,
                     const std::string& ProductDesc) = 0;
    virtual void SetPropDeliveredComplete(const std::string& orderId) = 0;
    virtual void Gift(const std::string& msg) = 0;
    virtual bool isSupportExit() = 0;
    virtual void Exit() = 0;
    virtual void queryGameData(const std::string& Url) = 0;
    virtual void setGameArchive(const std::string& gameArchiveVersion,
                                const std::string& gameArchive) = 0;
    virtual void getGameArchive(const std::string& gameArchiveVersion) = 0;
    virtual void ClearGameArchive(const std::string& gameArchiveVersion) = 0;
    virtual void Openforum() = 0;
    virtual void OpenMoreGame() = 0;
    virtual void UmCustomEvent(const std::string& Event) = 0;
    virtual void UmCustomEvents(const std::string& key, const std::string& value) = 0;
    virtual void UmRegisterEvent(const std::string& Event) = 0;
    virtual void getBlockedWords(const std::string& words) = 0;
    virtual int requestChannelValue() = 0;
};

}  // namespace game
