/*
 * Runs one payment at a time: Open stores the texts and the callback, takes the pause and shows
 * the sheet, and both buttons end in Answer, which undoes this and calls back once. The component
 * sits on the shared channel node.
 */
#include "game/channel/desktop/desktop_payment_dialog.h"

#include "engine/reflect/component_registry.h"
#include "game/channel/desktop/desktop_channel_node.h"

namespace game {

ENGINE_REGISTER_COMPONENT(DesktopPaymentDialog)

DesktopPaymentDialog& DesktopPaymentDialog::Instance() {
    return DesktopChannelComponent<DesktopPaymentDialog>();
}

void DesktopPaymentDialog::OnEnable() {
    if (_confirmButton) _confirmButton->OnClick().Add(this, &DesktopPaymentDialog::Confirm);
    if (_cancelButton) _cancelButton->OnClick().Add(this, &DesktopPaymentDialog::Cancel);
}

void DesktopPaymentDialog::OnDisable() {
    if (_confirmButton) _confirmButton->OnClick().Remove(this, &DesktopPaymentDialog::Confirm);
    if (_cancelButton) _cancelButton->OnClick().Remove(this, &DesktopPaymentDialog::Cancel);
}

bool DesktopPaymentDialog::Open(std::string priceText, std::string productName,
                                Answered onAnswered) {
    if (open_) return false;
    open_ = true;
    priceText_ = std::move(priceText);
    productName_ = std::move(productName);
    onAnswered_ = std::move(onAnswered);
    pause_.Acquire();
    if (_product) _product->SetText(productName_);
    if (_price) _price->SetText(priceText_);
    if (_screen) _screen->SetActive(true);
    return true;
}

void DesktopPaymentDialog::OnDestroy() {
    // Gives the pause back when the sheet is destroyed while open; Release does nothing if it is
    // not held.
    pause_.Release();
}

void DesktopPaymentDialog::Answer(bool confirmed) {
    if (!open_) return;
    open_ = false;
    pause_.Release();
    if (_screen) _screen->SetActive(false);
    // The member is emptied before the call, so a callback that opens the next payment keeps the
    // callback it has just stored.
    if (Answered done = std::exchange(onAnswered_, nullptr)) done(confirmed);
}

}  // namespace game
