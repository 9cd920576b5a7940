#include "game/channel/desktop/desktop_payment_dialog.h"

#include "engine/reflect/component_registry.h"
#include "game/channel/desktop/desktop_channel_node.h"

namespace game {

ENGINE_REGISTER_COMPONENT(DesktopPaymentDialog)

DesktopPaymentDialog& DesktopPaymentDialog::Instance() {
    return DesktopChannelComponent<DesktopPaymentDialog>();
}

bool DesktopPaymentDialog::Open(std::string priceText, std::string productName,
                                Answered onAnswered) {
    if (open_) return false;
    open_ = true;
    priceText_ = std::move(priceText);
    productName_ = std::move(productName);
    onAnswered_ = std::move(onAnswered);
    pause_.Acquire();
    return true;
}

void DesktopPaymentDialog::OnDestroy() {
    pause_.Release();
}

void DesktopPaymentDialog::Answer(bool confirmed) {
    if (!open_) return;
    open_ = false;
    pause_.Release();
    if (Answered done = std::exchange(onAnswered_, nullptr)) done(confirmed);
}

}  // namespace game
