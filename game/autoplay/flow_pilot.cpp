/*
 * Next names at most one button per check and returns its path, in a fixed order: the native
 * card's close button, the closers of offers, shops, reviews and pop-ups, the win screen, then the
 * map. The first call after Reset runs Read, which looks the objects up, inactive ones included,
 * and stores weak handles with button paths. Whether a button can be pressed is decided later by
 * Reachable, and two timers give the win screen and the map time on display first.
 */
#include "game/autoplay/flow_pilot.h"

#include "engine/runtime/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"
#include "game/channel/desktop/desktop_ad_panels.h"
#include "game/levels/global_map_canvas.h"
#include "game/levels/map_level_mark.h"
#include "game/levels/win_canvas.h"
#include "game/monetisation/no_ads_canvas.h"
#include "game/monetisation/offer_to_remove_ads.h"
#include "game/monetisation/store_review_canvas.h"
#include "game/ui/pop_up.h"

namespace game {

// Assigning a fresh object puts every field back to its initial value, including the timers and
// the read_ flag that makes Next look everything up again.
void FlowPilot::Reset() {
    *this = FlowPilot{};
}

FlowPilot::Target FlowPilot::TargetOf(engine::Button* button) {
    if (!button) return {};
    return {button, button->GetNode().Path()};
}

void FlowPilot::Read(engine::Scene& scene) {
    read_ = true;
    for (auto* offer : scene.FindObjectsOfType<OfferToRemoveAds>(true))
        closers_.push_back(TargetOf(offer->CloseButton()));
    for (auto* shop : scene.FindObjectsOfType<NoAdsCanvas>(true))
        closers_.push_back(TargetOf(shop->CloseButton()));
    for (auto* review : scene.FindObjectsOfType<StoreReviewCanvas>(true))
        closers_.push_back(TargetOf(review->NotNowButton()));
    for (auto* popUp : scene.FindObjectsOfType<PopUp>(true))
        closers_.push_back(TargetOf(popUp->GetButton(ButtonEnum::Decline)));
    // The loops above add a target even where there is no button; those go here. The order that
    // remains is the order of preference in Next.
    std::erase_if(closers_, [](const Target& t) { return !t.button; });
    if (WinCanvas* win = scene.FindObjectOfType<WinCanvas>(true)) {
        winCanvas_ = win;
        win_ = TargetOf(win->NextLevelButton());
    }
    if (GlobalMapCanvas* map = scene.FindObjectOfType<GlobalMapCanvas>(true)) {
        map_ = map;
        if (engine::Node* play = map->PlayButton())
            play_ = TargetOf(play->GetComponent<engine::Button>());
        for (MapLevelMark* mark : map->MarksList())
            if (mark)
                marks_.push_back({mark, TargetOf(mark->GetNode().GetComponent<engine::Button>())});
    }
}

bool FlowPilot::Reachable(const Target& target, const engine::UiSystem& ui) {
    const engine::Button* button = target.button.Get();
    if (!button || !button->IsActiveAndEnabled() || !button->Interactable()) return false;
    const auto* canvas = button->GetNode().GetComponentInParent<engine::Canvas>();
    if (!canvas || !canvas->IsActiveAndEnabled()) return false;
    const auto* rect = button->GetNode().GetComponent<engine::UiRect>();
    if (!rect) return false;
    const engine::Rect where = rect->ScreenRect();
    if (where.Width() <= 0 || where.Height() <= 0) return false;
    // Being enabled and having a size is not enough: the UI system must also confirm that the
    // button's centre reaches this very button.
    return ui.Reaches(where.Center(), *button);
}

const std::string& FlowPilot::Next(engine::Scene& scene, const engine::UiSystem& ui, float dt) {
    if (!read_) Read(scene);
    const WinCanvas* win = winCanvas_.Get();
    // Both timers advance before the early return below; after it they would miss the time between
    // checks.
    winShownFor_ = win && win->IsShown() ? winShownFor_ + dt : 0;
    const GlobalMapCanvas* map = map_.Get();
    mapOpenFor_ = map && map->IsOpen() ? mapOpenFor_ + dt : 0;
    sinceCheck_ += dt;
    // Between checks nothing is named, so a button is offered on one call and not again until
    // kCheckSeconds has passed.
    if (sinceCheck_ < kCheckSeconds) return kNone;
    sinceCheck_ = 0;
    // The channel's large native card is made when first shown and kept across loads; it is
    // closed as a player would.
    if (!nativeClose_.button)
        if (auto* panels =
                engine::Engine::Current().PersistentScene().FindObjectOfType<DesktopAdPanels>(true))
            nativeClose_ = TargetOf(panels->BigNativeCloseButton());
    if (Reachable(nativeClose_, ui)) return nativeClose_.path;
    // A pop-up in the way goes first, whatever else is on screen.
    for (const Target& closer : closers_)
        if (Reachable(closer, ui)) return closer.path;
    if (winShownFor_ >= kWinLookSeconds && Reachable(win_, ui)) return win_.path;
    return MapButton(ui);
}

const std::string& FlowPilot::MapButton(const engine::UiSystem& ui) const {
    const GlobalMapCanvas* map = map_.Get();
    // The wait grows with the number of marks: 10 marks add ten stagger steps to the fixed settle
    // and entrance times.
    const float settle = kMapSettleSeconds + MapLevelMark::kEntranceSeconds +
                         GlobalMapCanvas::kMarkStaggerSeconds * static_cast<float>(marks_.size());
    if (!map || mapOpenFor_ < settle) return kNone;
    // While the play button is shown the marks are not considered, even if it cannot be reached.
    if (map->IsPlayButtonShown()) return Reachable(play_, ui) ? play_.path : kNone;
    for (const Mark& m : marks_) {
        const MapLevelMark* mark = m.mark.Get();
        if (!mark || mark->CurrentState() != LevelMarkState::Active) continue;
        // The first active mark decides: if it cannot be reached, no later mark is tried.
        return Reachable(m.target, ui) ? m.target.path : kNone;
    }
    return kNone;
}

}  // namespace game
