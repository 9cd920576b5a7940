/*
 * Tracks which desktop ad panels are up and switches their nodes to match. The flags are kept
 * apart from the optional widgets, so the state is right even when no node is set. The close
 * button goes through SDKManager instead of hiding the panel directly.
 */
#include "game/channel/desktop/desktop_ad_panels.h"

#include "engine/base/log.h"
#include "engine/reflect/component_registry.h"
#include "game/channel/desktop/desktop_channel_node.h"
#include "game/channel/sdk_manager.h"

namespace game {

ENGINE_REGISTER_COMPONENT(DesktopAdPanels)

DesktopAdPanels& DesktopAdPanels::Instance() {
    return DesktopChannelComponent<DesktopAdPanels>();
}

// Paired with OnDisable, so the button holds this handler only while the component is enabled and
// does not gather a second one when it is enabled again.
void DesktopAdPanels::OnEnable() {
    if (_bigNativeClose) _bigNativeClose->OnClick().Add(this, &DesktopAdPanels::CloseBigNative);
}

void DesktopAdPanels::OnDisable() {
    if (_bigNativeClose) _bigNativeClose->OnClick().Remove(this, &DesktopAdPanels::CloseBigNative);
}

void DesktopAdPanels::ShowBanner(std::string code) {
    engine::log::Debug("desktop channel: banner {} shown", code);
    ReportIfBothUp("banner");
    bannerShown_ = true;
    bannerCode_ = std::move(code);
    if (_banner) _banner->SetActive(true);
}

void DesktopAdPanels::HideBanner() {
    if (bannerShown_) engine::log::Debug("desktop channel: banner hidden");
    // The banner code is kept, so BannerCode still gives the last one shown. Hiding twice is
    // harmless and logs once.
    bannerShown_ = false;
    if (_banner) _banner->SetActive(false);
}

void DesktopAdPanels::ShowBigNative() {
    engine::log::Debug("desktop channel: large native ad shown");
    ReportIfBothUp("large native ad");
    bigNativeShown_ = true;
    if (_bigNative) _bigNative->SetActive(true);
}

void DesktopAdPanels::HideBigNative() {
    if (bigNativeShown_) engine::log::Debug("desktop channel: large native ad hidden");
    bigNativeShown_ = false;
    if (_bigNative) _bigNative->SetActive(false);
}

// Only logs: the caller goes on and shows its panel anyway. Any text other than "banner" is taken
// to mean the large native ad.
void DesktopAdPanels::ReportIfBothUp(std::string_view showing) const {
    // The channel never shows both; a caller that skips the facade's rules is a fault.
    if ((showing == "banner" && bigNativeShown_) || (showing != "banner" && bannerShown_))
        engine::log::Error("desktop channel: {} shown while the {} is up", showing,
                           showing == "banner" ? "large native ad" : "banner");
}

void DesktopAdPanels::CloseBigNative() {
    SDKManager::Instance().HideBigNative();
}

}  // namespace game
