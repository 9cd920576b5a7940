#pragma once
// The no-ads purchase pop-up: an entry button that opens a panel sliding in from the right,
// with the remove-ads product's price, a purchase button and a close button. It is hidden for
// good once ads are removed.

#include <string>

#include "engine/reflect/fields.h"
#include "engine/scene/component.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"

namespace game {

class NoAdsCanvas final : public engine::Component {
    ENGINE_COMPONENT(NoAdsCanvas)
public:
    template <class F>
    static void Reflect(F& f) {
        f.Add("_selfCanas", &NoAdsCanvas::_selfCanas);
        f.Add("_purchaseButton", &NoAdsCanvas::_purchaseButton);
        f.Add("_openButton", &NoAdsCanvas::_openButton);
        f.Add("_closeButton", &NoAdsCanvas::_closeButton);
        f.Add("_popUpRect", &NoAdsCanvas::_popUpRect);
        f.Add("_costText", &NoAdsCanvas::_costText);
        // Content path of the publisher's purchase configuration; its first product is shown.
        f.Add("_purchaseConfig", &NoAdsCanvas::_purchaseConfig,
              std::string("Publisher/PurchaseConfig"));
        f.Add("_panel", &NoAdsCanvas::_panel);
    }

    static constexpr engine::Vec2 kClosedPosition{1500, 0};

    void OpenPopup();
    engine::Button* CloseButton() const { return _closeButton; }
    void ClosePopup();
    void OnAdsRemoved();
    void OnPurchaseRestored();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Purchase();
    void SlideTo(engine::Vec2 position, bool opening);

    engine::Canvas* _selfCanas = nullptr;
    engine::Button* _purchaseButton = nullptr;
    engine::Button* _openButton = nullptr;
    engine::Button* _closeButton = nullptr;
    engine::UiRect* _popUpRect = nullptr;
    engine::Text* _costText = nullptr;
    std::string _purchaseConfig;
    engine::Image* _panel = nullptr;
};

}  // namespace game
