/*
 * Runs the pop-up from opening to answer. Creation hides the canvas and, while no answer is
 * stored, connects the buttons and the shared star handler. ShowPopup stops game time and plays
 * the opening; the answers lead to HidePopup, which starts time again once the shrink is complete.
 * The stored key decides whether the pop-up may open and whether the reward may be paid.
 */
#include "game/monetisation/store_review_canvas.h"

#include <fmt/format.h>

#include "engine/events/event_bus.h"
#include "engine/reflect/component_registry.h"
#include "engine/runtime/time.h"
#include "engine/scene/node.h"
#include "engine/storage/storage.h"
#include "engine/storage/storage_transaction.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "game/core/data_controller.h"
#include "game/core/messages_keys.h"
#include "game/monetisation/review_star_button.h"
#include "game/monetisation/store_review_manager.h"

namespace game {
namespace {

constexpr float kPopupInSeconds = 0.3f;
constexpr float kStarInSeconds = 0.1f;
constexpr float kStarPauseSeconds = 0.05f;

}  // namespace

ENGINE_REGISTER_COMPONENT(StoreReviewCanvas)

bool StoreReviewCanvas::WasReviewed() {
    return engine::Storage::Prefs().HasKey(_prefsKey);
}

void StoreReviewCanvas::OnCreate() {
    _selfCanvas->SetEnabled(false);
    // An answered pop-up stays unwired, and _wired being false makes the call in OnDestroy do
    // nothing.
    if (WasReviewed()) return;
    _rewardText->SetText(fmt::format("+{}", _reward));
    WireButtons(true);
    // The static handler captures this canvas, so OnDestroy must clear it or a later tap would
    // call into a destroyed object.
    ReviewStarButton::OnClick = [this](int id) { OnStarButtonClicked(id); };
    for (std::size_t i = 0; i < _stars.size(); ++i)
        if (_stars[i]) _stars[i]->Id = static_cast<int>(i);
}

void StoreReviewCanvas::OnDestroy() {
    WireButtons(false);
    ReviewStarButton::OnClick = nullptr;
}

void StoreReviewCanvas::WireButtons(bool wire) {
    if (wire == _wired) return;
    _wired = wire;
    using C = StoreReviewCanvas;
    if (wire) {
        _closeButton->OnClick().Add(this, &C::OnCloseClicked);
        _notNowButton->OnClick().Add(this, &C::OnNotNowClicked);
        _reviewButton->OnClick().Add(this, &C::OnReviewClicked);
        return;
    }
    _closeButton->OnClick().Remove(this, &C::OnCloseClicked);
    _notNowButton->OnClick().Remove(this, &C::OnNotNowClicked);
    _reviewButton->OnClick().Remove(this, &C::OnReviewClicked);
}

bool StoreReviewCanvas::IsShown() const {
    return _selfCanvas->IsActiveAndEnabled();
}

// The pop-up, then the stars from the middle outwards.
void StoreReviewCanvas::ShowPopup() {
    if (WasReviewed()) return;
    using namespace engine::tween;
    engine::Time::SetTimeScale(0);
    _selfCanvas->SetEnabled(true);
    Kill(*_popup);
    _popup->SetLocalScale({0, 0, 0});
    for (ReviewStarButton* star : _stars) {
        if (!star) continue;
        Kill(star->GetNode());
        star->GetNode().SetLocalScale({0, 0, 0});
        // SetImage rather than SetState, whose own scale tween would compete with the opening
        // sequence.
        star->SetImage(true);
    }
    // A missing star gives an empty Tween instead of an index past the end of the list.
    auto pop = [this](std::size_t i) {
        return i < _stars.size() && _stars[i]
                   ? Scale(_stars[i]->GetNode(), 1.0f, kStarInSeconds).SetEase(Ease::OutBack)
                   : Tween();
    };
    Sequence seq = NewSequence();
    // With five stars the pop-up grows until 0.3 s and star 2 until 0.4. After a pause, stars 1
    // and 3 run together from 0.45 to 0.55, then 0 and 4 from 0.6 to 0.7.
    seq.Append(Scale(*_popup, 1.0f, kPopupInSeconds).SetEase(Ease::OutBack)).Append(pop(2));
    seq.AppendInterval(kStarPauseSeconds).Append(pop(1)).Join(pop(3));
    seq.AppendInterval(kStarPauseSeconds).Append(pop(0)).Join(pop(4));
    seq.SetRealTime().SetLink(*this);
}

void StoreReviewCanvas::OnStarButtonClicked(int id) {
    // A tap on star 2 activates 0, 1 and 2 and turns 3 and 4 off.
    for (std::size_t i = 0; i < _stars.size(); ++i)
        if (_stars[i]) _stars[i]->SetState(id >= static_cast<int>(i));
}

void StoreReviewCanvas::OnCloseClicked() {
    // Once this is stored, a press on the review button during the shrink pays nothing.
    engine::Storage::Prefs().SetInt(_prefsKey, 1);
    HidePopup();
}

void StoreReviewCanvas::OnNotNowClicked() {
    HidePopup();
}

void StoreReviewCanvas::OnReviewClicked() {
    // Pressed again while the pop-up shrinks away: paid already.
    if (WasReviewed()) return;
    StoreReviewManager::Instance().AskReview();
    {
        // Paid once: the answer and the reward are stored together.
        engine::StorageTransaction reward;
        engine::Storage::Prefs().SetInt(_prefsKey, 1);
        DataController::SetCurrency(DataController::Currency() + _reward);
    }
    // Sent after the block ends, so listeners read the new balance with the transaction closed.
    engine::EventBus::Instance().Broadcast(MessagesKeys::ON_CURRENCY_CHANGED);
    HidePopup();
}

void StoreReviewCanvas::HidePopup() {
    using namespace engine::tween;
    Kill(*_popup);
    // Real time is needed because game time stands still: a scaled tween would never reach the
    // callback that restarts it.
    Scale(*_popup, 0.0f, kHideSeconds).SetEase(Ease::InBack).SetRealTime().OnComplete([this] {
        engine::Time::SetTimeScale(1);
        _selfCanvas->SetEnabled(false);
    });
}

}  // namespace game
