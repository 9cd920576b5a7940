/*
 * Ties the planting spots, the push button, the house pieces and the build button together through
 * signals. Each planted stick raises a count; when it matches the number of spots, the push button
 * is shown and Explose subscribed to it. Explose sets off sticks and pieces, stores the result and
 * starts the delay after which the build button is offered. The heap's callback drives only the
 * first-time arrows, so the demolition itself does not depend on it.
 */
#include "game/mechanics/dynamite_mechanic_controller.h"

#include "engine/events/event_bus.h"
#include "engine/haptics/haptics.h"
#include "engine/reflect/component_registry.h"
#include "engine/scene/node.h"
#include "engine/scene/object.h"
#include "engine/ui/button.h"
#include "game/core/data_controller.h"
#include "game/core/messages_keys.h"
#include "game/mechanics/destroying_house_part.h"
#include "game/mechanics/dynamite_mechanic_button.h"
#include "game/mechanics/dynamits_collecting_trigger.h"
#include "game/mechanics/guidance_arrow.h"
#include "game/production/collect_trigger.h"
#include "game/ui/audio_manager.h"
#include "game/ui/vibration_manager.h"

namespace game {

ENGINE_REGISTER_COMPONENT(DynamiteMechanicController)

void DynamiteMechanicController::OnEnable() {
    for (DynamitsCollectingTrigger* spot : _dynamites)
        if (spot) spot->OnDynamitePlanted.Add(this, &DynamiteMechanicController::OnDynamitePlanted);
    if (_buildButton)
        _buildButton->OnClick().Add(this, &DynamiteMechanicController::OnButtonClicked);

    // The listeners above are needed on every run; only the guidance below is left out once the
    // tutorial is stored as done.
    if (DataController::WasDynamiteTutorial()) return;
    // OnDisable does not clear this callback, so it holds a weak reference and does nothing once
    // the controller is gone.
    if (_collectTrigger)
        _collectTrigger->SetCallback([self = engine::Weak<DynamiteMechanicController>(this)] {
            if (DynamiteMechanicController* controller = self.Get())
                controller->OnDynamiteCollected();
        });
    if (_arrow) {
        _arrow->SetActive(true);
        AnimateGuidanceArrow(*_arrow);
    }
}

void DynamiteMechanicController::OnDisable() {
    for (DynamitsCollectingTrigger* spot : _dynamites)
        if (spot)
            spot->OnDynamitePlanted.Remove(this, &DynamiteMechanicController::OnDynamitePlanted);
    if (_buildButton)
        _buildButton->OnClick().Remove(this, &DynamiteMechanicController::OnButtonClicked);
}

void DynamiteMechanicController::OnDynamiteCollected() {
    if (!_collectTrigger) return;
    const int left = _collectTrigger->PartsCount();
    // Holds when one stick fewer than the number of spots is left: with 5 spots, at 4 left, which
    // is the first pick if the heap began with 5. With a single spot, this and the empty-heap case
    // below both run in the same call.
    if (static_cast<int>(_dynamites.size()) == left + 1)
        for (DynamitsCollectingTrigger* spot : _dynamites)
            if (spot) spot->EnableArrow();
    if (left == 0) {
        if (_arrow) _arrow->SetActive(false);
        DataController::SetWasDynamiteTutorial(true);
        _collectTrigger->SetCallback({});
    }
}

void DynamiteMechanicController::OnDynamitePlanted() {
    ++_plantedDynamits;
    // Compares signals received with the length of the list, so every listed spot has to report
    // once: of 5 spots, the fifth arms the button.
    if (_plantedDynamits != static_cast<int>(_dynamites.size()) || !_button) return;
    _button->GetNode().SetActive(true);
    // Subscribed only on arming, so a press can reach Explose only after the last stick is
    // planted.
    _button->OnButtonPressedAction.Add(this, &DynamiteMechanicController::Explose);
    for (DynamitsCollectingTrigger* spot : _dynamites)
        if (spot) spot->SetUpWire(_button->GetNode());
}

void DynamiteMechanicController::Explose() {
    if (_button) _button->OnButtonPressedAction.Remove(this, &DynamiteMechanicController::Explose);
    exploded_ = true;
    for (DynamitsCollectingTrigger* spot : _dynamites)
        if (spot) spot->Explose();

    // Without an explosion point, the blast spreads from the controller's own node.
    const engine::Vec3 centre =
        _explosionPoint ? _explosionPoint->Position() : GetNode().Position();
    for (DestroyingHousePart* piece : _houseParts)
        if (piece) piece->Blow(kExplosionForce, centre, kExplosionRadius, kExplosionUpwards);

    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(SoundEnum::Explosion);
    VibrationManager::StartVibration(engine::HapticPreset::MediumImpact);
    DataController::SetAdditionalMechanicCompletedOnLevel(DataController::Level(), true);
    StartRoutine(ActivateCanvasesAfterDelay());
}

// Swaps the demolition's controls for the building ones: the canvases and build button come on as
// the push button and heap are switched off.
engine::Routine DynamiteMechanicController::ActivateCanvasesAfterDelay() {
    co_await engine::WaitSeconds{kCanvasesDelay};
    if (_placeholderCanvas) _placeholderCanvas->SetActive(true);
    if (_buttonCanvas) _buttonCanvas->SetActive(true);
    if (_buildButton) _buildButton->SetInteractable(true);
    if (_button) _button->GetNode().SetActive(false);
    if (_collectTrigger) _collectTrigger->GetNode().SetActive(false);
}

void DynamiteMechanicController::OnButtonClicked() {
    // A second press before the level has been loaded again would load it twice.
    if (!_buildButton || !_buildButton->Interactable()) return;
    // Doubles as the guard tested above; ActivateCanvasesAfterDelay is what makes the button
    // pressable.
    _buildButton->SetInteractable(false);
    // The planted sticks are parts; the parts pool takes them back rather than leaving them
    // under a sub-level that is not shown again.
    for (DynamitsCollectingTrigger* spot : _dynamites)
        if (spot) spot->ReleaseDynamit();
    // Sent last, so the sticks have been released before any listener begins loading.
    engine::EventBus::Instance().Broadcast(MessagesKeys::LOAD_CURRENT_LEVEL);
}

}  // namespace game
