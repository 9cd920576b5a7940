/*
 * Decides which auction card button to press, from the card on screen and the current offer. The
 * scene is searched on the first call only, even if nothing is found, until Reset clears the
 * handles and the timer.
 */
#include "game/autoplay/auction_pilot.h"

#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "game/economy/auction_controller.h"
#include "game/economy/auction_offer_popup.h"
#include "game/economy/auction_ui.h"

namespace game {

void AuctionPilot::Reset() {
    *this = AuctionPilot{};
}

const std::string& AuctionPilot::Button(engine::Scene& scene, float dt) {
    if (!read_) {
        read_ = true;
        if (AuctionUI* ui = scene.FindObjectOfType<AuctionUI>(true)) {
            ui_ = ui;
            controller_ = ui->GetNode().GetComponent<AuctionController>();
        }
    }
    press_.clear();
    const AuctionUI* ui = ui_.Get();
    const AuctionController* controller = controller_.Get();
    const AuctionOfferPopup* card = ui && ui->IsShown() ? ui->ShownCard() : nullptr;
    if (!card || !controller || !card->IsUp()) {
        cardUpFor_ = 0;
        return press_;
    }
    // With dt at 0.25 the fourth call reaches 1.0 and returns a path; later calls keep returning
    // one while the card stays up.
    if ((cardUpFor_ += dt) < kLookSeconds) return press_;
    const bool take =
        controller->CurrentOffer() >= kWorthTaking || !card->SkipButton()->Interactable();
    press_ = (take ? card->TakeButton() : card->SkipButton())->GetNode().Path();
    return press_;
}

}  // namespace game
