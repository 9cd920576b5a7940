#pragma once
// The game's one facade in front of the channel SDK bridge. Game components call the facade,
// never the bridge; the facade adds the rules the game relies on: log in before paying, ask
// for an advertisement only when the bridge has one, keep the banner and the large native
// advertisement apart, and leave on the back key.

#include <memory>
#include <string>

#include "engine/scene/component.h"
#include "game/channel/sdk_interface.h"

namespace game {

class SDKManager final : public engine::Component {
    ENGINE_COMPONENT(SDKManager)
public:
    // On first use creates the object "SDKManager" with the facade and the bridge of this
    // platform, makes sure the bridge's callback receiver exists, and keeps it across loads.
    static SDKManager& Instance();

    // The channel user id, set when a login succeeds.
    std::string uid;
    const std::string& GetUid() const { return uid; }
    void SetUid(std::string value) { uid = std::move(value); }

    void Login();
    void switchAccount();
    void Logout();
    void ShowBanner(const std::string& msg);
    void HidenBanner();
    void ShowSplash();
    bool IsInterFlag();
    void ShowInters();
    bool IsVideoFlag();
    void ShowReward();
    void ShowBigNative();
    void HideBigNative();
    void GetGift(const std::string& code);
    void Pay(int Price, const std::string& ProductId, const std::string& ProductName,
             const std::string& ProductDesc);
    void SetPropDeliveredComplete(const std::string& orderId);
    void QueryGameDate(const std::string& url);
    void setGameArchive(const std::string& GameArchiveVersion, const std::string& gameArchive);
    void getGameArchive(const std::string& GameArchiveVersion);
    void ClearGameArchive(const std::string& GameArchiveVersion);
    void UmCustomEvent(const std::string& Event);
    void UmCustomEvents(const std::string& key, const std::string& value);
    // An empty text is asked as "default".
    void getBlockedWords(const std::string& str);
    int requestChannelValue();
    void Exit();

    SDKInterface& Bridge() { return *_bridge; }
    // Puts another bridge behind the facade (a platform's start-up, tests).
    void SetBridge(std::unique_ptr<SDKInterface> bridge);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    std::unique_ptr<SDKInterface> _bridge;
};

// The bridge this platform runs with: the iOS bridge on iOS, the desktop channel elsewhere.
std::unique_ptr<SDKInterface> MakePlatformBridge();

}  // namespace game
