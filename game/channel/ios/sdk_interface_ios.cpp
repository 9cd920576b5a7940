/*
 * Creates the message receiver together with the bridge, so it exists before any message arrives,
 * and forwards the two advertisement requests to IOSSDKManager.
 */
#include "game/channel/ios/sdk_interface_ios.h"

#include "engine/base/log.h"
#include "game/channel/ios/ios_orla_callback.h"
#include "game/channel/ios/ios_sdk_manager.h"

namespace game {

SDKInterfaceIOS::SDKInterfaceIOS() {
    IosOrlaCallBack::Instance();
}

void SDKInterfaceIOS::ShowInters() {
    IOSSDKManager::Instance().ShowInterstitial();
}

void SDKInterfaceIOS::ShowReward() {
    IOSSDKManager::Instance().ShowVideo();
    engine::log::Debug("IOS激励视频调用");
}

}  // namespace game
