#pragma once
// The native entry points of the iOS channel integration. The native side is not part of this
// edition, so every entry point returns at once; the iOS bridge calls them where the native
// side would take over.

#include <string>

#include "engine/scene/component.h"

namespace game {

class IOSSDKManager final : public engine::Component {
    ENGINE_COMPONENT(IOSSDKManager)
public:
    // On first use creates the object "IOSSDKManager" and keeps it across scene loads.
    static IOSSDKManager& Instance();

    void Init() {}
    void Login() {}
    void Logout() {}
    void LogoutAccount() {}
    void SwitchAccount() {}
    void Pay(const std::string& /*order*/) {}
    void ShowBanner() {}
    void HideBanner() {}
    void ShowInterstitial() {}
    void ShowVideo() {}
};

}  // namespace game
