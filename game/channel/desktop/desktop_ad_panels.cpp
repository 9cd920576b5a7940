#include "game/channel/desktop/desktop_ad_panels.h"

#include "engine/reflect/component_registry.h"
#include "game/channel/desktop/desktop_channel_node.h"
#include "game/channel/sdk_manager.h"

namespace game {

ENGINE_REGISTER_COMPONENT(DesktopAdPanels)

DesktopAdPanels& DesktopAdPanels::Instance() {
    return DesktopChannelComponent<DesktopAdPanels>();
}

void DesktopAdPanels::OnEnable() {
    if (_bigNativeClose) _bigNativeClose->OnClick().Add(this, &DesktopAdPanels::CloseBigNative);
}

void DesktopAdPanels::OnDisable() {
    if (_bigNativeClose) _bigNativeClose->OnClick().Remove(this, &DesktopAdPanels::CloseBigNative);
}

void DesktopAdPanels::ShowBanner(std::string code) {
    bannerShown_ = true;
    bannerCode_ = std::move(code);
    if (_banner) _banner->SetActive(true);
}

void DesktopAdPanels::HideBanner() {
    bannerShown_ = false;
    if (_banner) _banner->SetActive(false);
}

void DesktopAdPanels::ShowBigNative() {
    bigNativeShown_ = true;
    if (_bigNative) _bigNative->SetActive(true);
}

void DesktopAdPanels::HideBigNative() {
    bigNativeShown_ = false;
    if (_bigNative) _bigNative->SetActive(false);
}

void DesktopAdPanels::CloseBigNative() {
    SDKManager::Instance().HideBigNative();
}

}  // namespace game
