#pragma once
// The desktop channel's banner (a strip along the bottom of the screen) and its large native
// advertisement (a panel with a close button, which hides it through the SDK facade so the
// shared ad flags stay right).

#include <string>

#include "engine/reflect/fields.h"
#include "engine/scene/component.h"
#include "engine/ui/button.h"

namespace game {

class DesktopAdPanels final : public engine::Component {
    ENGINE_COMPONENT(DesktopAdPanels)
public:
    template <class F>
    static void Reflect(F& f) {
        f.Add("_banner", &DesktopAdPanels::_banner).Optional();
        f.Add("_bigNative", &DesktopAdPanels::_bigNative).Optional();
        f.Add("_bigNativeClose", &DesktopAdPanels::_bigNativeClose).Optional();
    }

    // The panels of the running engine, created on first use and kept across scene loads.
    static DesktopAdPanels& Instance();

    bool IsBannerShown() const { return bannerShown_; }
    const std::string& BannerCode() const { return bannerCode_; }
    bool IsBigNativeShown() const { return bigNativeShown_; }
    engine::Button* BigNativeCloseButton() const { return _bigNativeClose; }

    void ShowBanner(std::string code);
    void HideBanner();
    void ShowBigNative();
    void HideBigNative();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void CloseBigNative();
    void ReportIfBothUp(std::string_view showing) const;

    engine::Node* _banner = nullptr;
    engine::Node* _bigNative = nullptr;
    engine::Button* _bigNativeClose = nullptr;

    bool bannerShown_ = false;
    std::string bannerCode_;
    bool bigNativeShown_ = false;
};

}  // namespace game
