/*
 * Turns booster requests from the bus into offers while a shared count leaves room. A request
 * passes the room check, then the lookup by type, then ShowBooster, which raises the count and
 * opens the button. Only afterwards is the free offer of that type marked as used. The methods
 * here raise the count or reset it to zero.
 */
#include "game/monetisation/popup_boosters_canvas.h"

#include "engine/base/log.h"
#include "engine/reflect/component_registry.h"
#include "engine/scene/node.h"
#include "engine/ui/canvas.h"
#include "game/core/bus.h"
#include "game/core/data_controller.h"
#include "game/core/messages_keys.h"
#include "game/monetisation/booster_button.h"

namespace game {

ENGINE_REGISTER_COMPONENT(PopupBoostersCanvas)

int PopupBoostersCanvas::ActiveBoostersCount = 0;

void PopupBoostersCanvas::OnCreate() {
    // The count is static and outlives the component, so without this reset a new panel would
    // start with the old one's boosters.
    ActiveBoostersCount = 0;
}

void PopupBoostersCanvas::OnDestroy() {
    ActiveBoostersCount = 0;
}

void PopupBoostersCanvas::OnEnable() {
    Bus().AddListener(MessagesKeys::SHOW_BOOSTER, this, &PopupBoostersCanvas::ShowBoosterByType);
    Bus().AddListener(MessagesKeys::SHOW_BOOSTER_TUTORIAL, this,
                      &PopupBoostersCanvas::ShowBoosterByTypeTutorial);
    Bus().AddListener(MessagesKeys::HIDE_BOOSTERS, this, &PopupBoostersCanvas::HideBoosters);
    Bus().AddListener(MessagesKeys::UNHIDE_BOOSTERS, this, &PopupBoostersCanvas::UnhideBoosters);
}

void PopupBoostersCanvas::OnDisable() {
    Bus().RemoveListener(MessagesKeys::SHOW_BOOSTER, this, &PopupBoostersCanvas::ShowBoosterByType);
    Bus().RemoveListener(MessagesKeys::SHOW_BOOSTER_TUTORIAL, this,
                         &PopupBoostersCanvas::ShowBoosterByTypeTutorial);
    Bus().RemoveListener(MessagesKeys::HIDE_BOOSTERS, this, &PopupBoostersCanvas::HideBoosters);
    Bus().RemoveListener(MessagesKeys::UNHIDE_BOOSTERS, this, &PopupBoostersCanvas::UnhideBoosters);
}

BoosterButton* PopupBoostersCanvas::Find(BoostType type) const {
    // Empty entries are skipped, and the first of two buttons with the same type wins.
    for (BoosterButton* button : _boosters)
        if (button && button->Type() == type) return button;
    return nullptr;
}

bool PopupBoostersCanvas::HasRoom() const {
    return ActiveBoostersCount < _maxActiveBoosters && DataController::WasBoosterTutorial();
}

void PopupBoostersCanvas::ShowBoosterByType(BoostType type) {
    if (!HasRoom()) return;
    BoosterButton* button = Find(type);
    if (!button) return;
    ShowBooster(*button);
    // Marked after ShowBooster, which reads this flag: set earlier, it would make the first offer
    // a paid one.
    if (!DataController::WasFreeBooster(type)) DataController::SetWasFreeBooster(type, true);
}

void PopupBoostersCanvas::ShowBoosterByTypeTutorial(BoostType type) {
    // HasRoom() would refuse here, since it wants the tutorial finished and this method is what
    // marks it finished.
    if (ActiveBoostersCount >= _maxActiveBoosters) return;
    BoosterButton* button = Find(type);
    if (!button) return;
    // Reached only once a button is found, so a type without one leaves the tutorial still to do.
    DataController::SetWasBoosterTutorial(true);
    Bus().Broadcast(MessagesKeys::START_POINTING, &button->TapTarget(), true);
    ShowBooster(*button);
    if (!DataController::WasFreeBooster(type)) DataController::SetWasFreeBooster(type, true);
}

void PopupBoostersCanvas::ShowBooster(BoosterButton& button) {
    ++ActiveBoostersCount;
    engine::log::Error("Plus{}", ActiveBoostersCount);
    button.ShowButton(!DataController::WasFreeBooster(button.Type()));
}

bool PopupBoostersCanvas::IsHidden() const {
    return !_canvas->Enabled();
}

void PopupBoostersCanvas::HideBoosters() {
    // Only the canvas is switched; the component stays enabled and keeps its listeners, so
    // UNHIDE_BOOSTERS still arrives.
    _canvas->SetEnabled(false);
}

void PopupBoostersCanvas::UnhideBoosters() {
    _canvas->SetEnabled(true);
}

// Skips the room check and the free flags: with a maximum of 3, five buttons raise the count by
// five and HasRoom() then refuses further offers.
void PopupBoostersCanvas::ShowAllBoosters() {
    for (BoosterButton* button : _boosters) {
        if (!button) continue;
        ++ActiveBoostersCount;
        button->ShowButton(false);
    }
}

void PopupBoostersCanvas::TryShowBoosterAfterDelay(BoostType type) {
    // Room is checked when the delay ends, not now. If the panel is full then, the request is
    // dropped and no further retry is set.
    Invoke(kRetryDelay, [this, type] { ShowBoosterByType(type); });
}

}  // namespace game
