/*
 * Runs one generator slot from offer to purchase and back. A purchase in play goes through Buy,
 * which also broadcasts, counts and logs it, while a restore goes through Activate, which only
 * sets the visible state. Both reveal the next slot. The speed step comes from the slot's
 * generator once it is given its progress, or straight from Conveer::Upgrade when the slot has
 * none.
 */
#include "game/economy/buyable_generator.h"

#include <string>

#include "engine/events/event_bus.h"
#include "engine/reflect/component_registry.h"
#include "engine/reflect/enum_traits.h"
#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "game/core/data_controller.h"
#include "game/core/messages_keys.h"
#include "game/economy/buyable_world_canvas.h"
#include "game/monetisation/analytics_manager.h"
#include "game/production/converting_conveer.h"

namespace game {

ENGINE_REGISTER_COMPONENT(BuyableGenerator)

Conveer* BuyableGenerator::Target() {
    // The result is kept, but a failed lookup is not, so a later call searches again.
    if (!_conveer)
        _conveer = _conveerNode ? _conveerNode->GetComponent<Conveer>()
                                : GetNode().GetComponentInParent<Conveer>();
    return _conveer;
}

void BuyableGenerator::OnEnable() {
    BuyableObject::OnEnable();
    if (_freeButton) _freeButton->OnClick().Add(this, &BuyableGenerator::OnFreeBuying);
}

void BuyableGenerator::OnDisable() {
    if (_freeButton) _freeButton->OnClick().Remove(this, &BuyableGenerator::OnFreeBuying);
}

void BuyableGenerator::ShowFreeButton(bool show) {
    if (_freeButton) SetShown(&_freeButton->GetNode(), show);
}

void BuyableGenerator::SetId(int conveerId, int generatorId) {
    _conveerId = conveerId;
    _generatorId = generatorId;
    if (_generator) _generator->SetId(conveerId, generatorId);
    // Shown for one slot only: SetId(0, 0) can show the button, SetId(0, 1) hides it.
    ShowFreeButton(conveerId == 0 && generatorId == 0 && !_isBought &&
                   !DataController::WasFreeGenerator());
}

void BuyableGenerator::ShowNext() {
    if (_nextGenerator) SetShown(&_nextGenerator->GetNode(), true);
}

void BuyableGenerator::Buy(bool isNew) {
    // Without this a repeated call would give the conveyor a second step and count the generator
    // twice.
    if (_isBought) return;
    BuyableObject::Buy(isNew);
    ShowFreeButton(false);
    ShowNext();
    SetProgress(kFullRun);
    engine::EventBus::Instance().Broadcast(MessagesKeys::ON_GENERATOR_BOUGHT);
    // A target that is no ConvertingConveer has no part types, so its purchase is broadcast but
    // neither counted nor logged.
    auto* converter = dynamic_cast<ConvertingConveer*>(Target());
    if (!converter) return;
    const PartType from = converter->InputPartType();
    const PartType to = converter->OutputPartType();
    DataController::IncGenerators(from, to);
    AnalyticsManager::LogEvent(AnalyticsEnum::Generator_bought,
                               "from_" + std::string(engine::EnumName(from)) + "_to_" +
                                   std::string(engine::EnumName(to)) +
                                   std::to_string(DataController::GetGenerators(from, to)));
}

void BuyableGenerator::Activate() {
    if (_isBought) return;
    _isBought = true;
    SetShown(_objectToBuy, true);
    SetShown(_objectToHide, false);
    SetShown(_placeHolder, false);
    if (_buyableCanvas) _buyableCanvas->DisableCanvas();
    ShowFreeButton(false);
    ShowNext();
    // With a generator the step comes with the progress the conveyor passes next.
    if (!_generator)
        if (Conveer* conveer = Target()) conveer->Upgrade();
}

void BuyableGenerator::SetProgress(int value) {
    _progress = value;
    if (_generator) {
        // A generator gets every value. Without one only kFullRun gives a step: a restored slot
        // was already upgraded in Activate, so passing it a saved progress such as 40 must not
        // upgrade again.
        _generator->SetProgress(value);
    } else if (value == kFullRun) {
        if (Conveer* conveer = Target()) conveer->Upgrade();
    }
}

void BuyableGenerator::ResetBuying() {
    _isBought = false;
    SetShown(_objectToBuy, false);
    SetShown(_objectToHide, true);
    InitPanel(LocalizedName());
    if (_buyableCanvas) _buyableCanvas->EnableCanvas();
    if (_generator) _generator->ResetGenerator();
    _progress = 1;
}

void BuyableGenerator::OnFreeBuying() {
    if (_isBought) return;
    // Buy takes no money itself; the price is charged in the panel, so calling it directly is what
    // makes this free.
    Buy(true);
    DataController::SetWasFreeGenerator(true);
    ShowFreeButton(false);
}

}  // namespace game
