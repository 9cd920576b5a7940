#pragma once
// The one-time offer that leads to the no-ads pop-up. It opens when the ad manager sends
// SHOW_REMOVE_ADS_OFFER (after the first interstitial of a run, unless ads are removed); its
// buy button opens the no-ads pop-up. Once closed it is gone for the rest of the scene.

#include "engine/reflect/fields.h"
#include "engine/scene/component.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rect.h"

namespace game {

class OfferToRemoveAds final : public engine::Component {
    ENGINE_COMPONENT(OfferToRemoveAds)
public:
    template <class F>
    static void Reflect(F& f) {
        f.Add("_selfCanas", &OfferToRemoveAds::_selfCanas);
        f.Add("_buyButton", &OfferToRemoveAds::_buyButton);
        f.Add("_closeButton", &OfferToRemoveAds::_closeButton);
        f.Add("_popUpRect", &OfferToRemoveAds::_popUpRect);
        f.Add("_panel", &OfferToRemoveAds::_panel);
    }

    void OpenPopup();
    void ClosePopup();
    void OnBuyButtonClicked();
    engine::Button* CloseButton() const { return _closeButton; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Gone();

    engine::Canvas* _selfCanas = nullptr;
    engine::Button* _buyButton = nullptr;
    engine::Button* _closeButton = nullptr;
    engine::UiRect* _popUpRect = nullptr;
    engine::Image* _panel = nullptr;
};

}  // namespace game
