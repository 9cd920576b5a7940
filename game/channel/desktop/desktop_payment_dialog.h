#pragma once
// The desktop channel's payment sheet: it names the product and its price and waits, with the
// game paused, until the player confirms or cancels. One payment is open at a time.

#include <functional>
#include <string>

#include "engine/reflect/fields.h"
#include "engine/scene/component.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/channel/desktop/desktop_game_pause.h"

namespace game {

class DesktopPaymentDialog final : public engine::Component {
    ENGINE_COMPONENT(DesktopPaymentDialog)
public:
    using Answered = std::function<void(bool confirmed)>;

    // The widgets; without them the sheet still runs (and draws nothing).
    template <class F>
    static void Reflect(F& f) {
        f.Add("_screen", &DesktopPaymentDialog::_screen).Optional();
        f.Add("_product", &DesktopPaymentDialog::_product).Optional();
        f.Add("_price", &DesktopPaymentDialog::_price).Optional();
        f.Add("_confirmButton", &DesktopPaymentDialog::_confirmButton).Optional();
        f.Add("_cancelButton", &DesktopPaymentDialog::_cancelButton).Optional();
    }

    // The sheet of the running engine, created on first use and kept across scene loads.
    static DesktopPaymentDialog& Instance();

    bool IsOpen() const { return open_; }
    const std::string& ProductName() const { return productName_; }
    // The price as the sheet shows it.
    const std::string& PriceText() const { return priceText_; }

    // False, and nothing happens, while another payment is open.
    bool Open(std::string priceText, std::string productName, Answered onAnswered);
    void Confirm() { Answer(true); }
    void Cancel() { Answer(false); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Answer(bool confirmed);

    engine::Node* _screen = nullptr;
    engine::Text* _product = nullptr;
    engine::Text* _price = nullptr;
    engine::Button* _confirmButton = nullptr;
    engine::Button* _cancelButton = nullptr;

    bool open_ = false;
    std::string priceText_;
    std::string productName_;
    Answered onAnswered_;
    DesktopGamePause pause_;
};

}  // namespace game
