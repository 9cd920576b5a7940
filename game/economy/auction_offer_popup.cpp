/*
 * Takes a card through its cycle: InitPopup opens the answer, Show slides the card up, a tap locks
 * it and sends it sideways, and ResetPosition parks it for reuse. The stored points steer each of
 * these moves, so SetPositions has to come first. Until the first InitPopup the card counts as
 * answered and ignores taps.
 */
#include "game/economy/auction_offer_popup.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/localisation/localisation.h"
#include "engine/reflect/check_report.h"
#include "engine/reflect/component_registry.h"
#include "engine/scene/node.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "game/ui/rect_slide.h"

namespace game {

ENGINE_REGISTER_COMPONENT(AuctionOfferPopup)

engine::Signal<>& AuctionOfferPopup::OnTakeOffer() {
    // Created on the first call and kept until the program ends, so listeners have to remove
    // themselves.
    static engine::Signal<> handlers;
    return handlers;
}

engine::Signal<>& AuctionOfferPopup::OnSkipOffer() {
    static engine::Signal<> handlers;
    return handlers;
}

void AuctionOfferPopup::CheckRect(engine::CheckReport& report) const {
    // Rect() dereferences this component without a test and relies on this check.
    if (!GetNode().GetComponent<engine::UiRect>()) report.Fail("", "a card needs its own UiRect");
}

engine::UiRect& AuctionOfferPopup::Rect() const {
    return *GetNode().GetComponent<engine::UiRect>();
}

void AuctionOfferPopup::OnStart() {
    ResetPosition();
}

void AuctionOfferPopup::OnEnable() {
    _skipButton->OnClick().Add(this, &AuctionOfferPopup::SkipOffer);
    _takeButton->OnClick().Add(this, &AuctionOfferPopup::TakeOffer);
}

void AuctionOfferPopup::OnDisable() {
    _skipButton->OnClick().Remove(this, &AuctionOfferPopup::SkipOffer);
    _takeButton->OnClick().Remove(this, &AuctionOfferPopup::TakeOffer);
}

void AuctionOfferPopup::SetPositions(engine::Vec2 active, engine::Vec2 unactive,
                                     engine::Vec2 skipped, engine::Vec2 accepted) {
    _activePoint = active;
    _unactivePoint = unactive;
    _skippedPoint = skipped;
    _acceptedPoint = accepted;
}

void AuctionOfferPopup::InitPopup(int offerValue, bool isLast) {
    _answered = false;
    _takeButton->SetInteractable(true);
    _skipButton->SetInteractable(!isLast);
    _offerValueText->SetText(fmt::format("{0}: {1}$", engine::Translate("Offer"), offerValue));
}

void AuctionOfferPopup::Show() {
    engine::UiRect& rect = Rect();
    // Only y is animated. The active and waiting points need the same x, or IsUp would not
    // recognise the card as standing in place.
    SlideRect(rect, {rect.AnchoredPosition().x, _activePoint.y}, kShowSeconds,
              engine::tween::Ease::OutBack);
}

void AuctionOfferPopup::Answered() {
    _answered = true;
    _takeButton->SetInteractable(false);
    _skipButton->SetInteractable(false);
}

void AuctionOfferPopup::TakeOffer() {
    if (_answered) return;
    Answered();
    // The card is parked before the signal goes out, so handlers find it ready for another offer.
    SlideRectX(Rect(), _acceptedPoint.x, kLeaveSeconds, engine::tween::Ease::InBack, [this] {
        ResetPosition();
        OnTakeOffer().Invoke();
    });
}

void AuctionOfferPopup::SkipOffer() {
    if (_answered || !_skipButton->Interactable()) return;
    Answered();
    // Sent before the slide starts: the handler puts the next offer on the other card, and the two
    // move at the same time.
    OnSkipOffer().Invoke();
    SlideRectX(Rect(), _skippedPoint.x, kLeaveSeconds, engine::tween::Ease::OutQuad,
               [this] { ResetPosition(); });
}

void AuctionOfferPopup::ResetPosition() {
    // A slide still running would go on overwriting the position set below.
    engine::tween::Kill(Rect());
    Rect().SetAnchoredPosition(_unactivePoint);
}

bool AuctionOfferPopup::IsUp() const {
    if (_answered) return false;
    const engine::Vec2 at = Rect().AnchoredPosition();
    return std::abs(at.x - _activePoint.x) < 1 && std::abs(at.y - _activePoint.y) < 1;
}

}  // namespace game
