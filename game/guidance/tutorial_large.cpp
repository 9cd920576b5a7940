/*
 * Leads the player on level 0 through four steps: filling the root item with planks, selling
 * planks to buy the converter, carrying planks through it to the first item that takes blocks, and
 * buying and refuelling a generator. _tutorialNumber holds the running step, and saved steps let
 * OnStart resume. Bus events, button clicks and CalculateTarget move it on, while the base class
 * draws the world arrow and _pointer the hand on the buttons. Flags record which subscriptions are
 * held, and _ended makes the end final.
 */
#include "game/guidance/tutorial_large.h"

#include <cmath>
#include <utility>

#include "engine/base/log.h"
#include "engine/camera/virtual_camera.h"
#include "engine/reflect/component_registry.h"
#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "game/construction/construct_item.h"
#include "game/construction/construction_manager.h"
#include "game/core/bus.h"
#include "game/core/data_controller.h"
#include "game/core/messages_keys.h"
#include "game/economy/buyable_generator.h"
#include "game/economy/buyable_object.h"
#include "game/guidance/pointer_canvas.h"
#include "game/levels/camera_switcher.h"
#include "game/player/parts_pool_controller.h"
#include "game/production/converting_conveer.h"
#include "game/production/generator.h"
#include "game/production/part_spawner.h"

namespace game {
ENGINE_REGISTER_COMPONENT(TutorialLarge)

void TutorialLarge::OnEnable() {
    // These two hold for as long as the component is enabled, whatever the step. EndTutorial
    // disables it, and OnDisable then drops both.
    Bus().AddListener(MessagesKeys::CLEAR_COLLECTED_PARTS, this, &TutorialLarge::EndTutorial);
    Bus().AddListener(MessagesKeys::START_GENERATOR_TUTORIAL, this,
                      &TutorialLarge::StartGeneratorsTutorial);
}

void TutorialLarge::OnDisable() {
    Bus().RemoveListener(MessagesKeys::CLEAR_COLLECTED_PARTS, this, &TutorialLarge::EndTutorial);
    Bus().RemoveListener(MessagesKeys::START_GENERATOR_TUTORIAL, this,
                         &TutorialLarge::StartGeneratorsTutorial);
}

void TutorialLarge::OnDestroy() {
    // The tutorial can be destroyed in the middle of any step, so the flags decide which
    // subscriptions are still there to take down.
    if (_listeningStart)
        Bus().RemoveListener(MessagesKeys::START_TUTORIAL, this,
                             &TutorialLarge::StartBuildingTutorial);
    StopFirstBlockListening();
    ListenToConverterSteps(false);
    ListenToGeneratorButtons(false);
    if (_listeningPurchase)
        Bus().RemoveListener(MessagesKeys::ON_CONVERTER_BOUGHT, this,
                             &TutorialLarge::OnConverterBought);
    if (_conveerButton) PointAtConverterUntilPressed(false);
    // The item may be gone before the tutorial; the weak reference then gives null and there is no
    // hook left to remove.
    if (ConstructItem* item = _firstBlockItem.Get(); item && _leadingToFirstBlock)
        item->OnAddPart.Remove(this, &TutorialLarge::OnFirstBlockAdded);
    TutorialBase::OnDestroy();
}

const char* TutorialLarge::MissingReference() const {
    // The first null entry in this order is the one reported. HasPlayer gives only a yes or no, so
    // `this` stands for a set player. _camera, _freeButton and _rewardButton are left out because
    // the code checks them where it uses them.
    const std::pair<const void*, const char*> refs[] = {
        {HasPlayer() ? this : nullptr, "_player"},
        {_spawnPallet, "_spawnPallet"},
        {_spawner, "_spawner"},
        {_constructionManager, "_constructionManager"},
        {_pointer, "_pointer"},
        {_conveerInput, "_conveerInput"},
        {_conveerOutput, "_conveerOutput"},
        {_convertingConveer, "_convertingConveer"},
        {_sellPoint, "_sellPoint"},
        {_conveer, "_conveer"},
        {_conveerButton, "_conveerButton"},
        {_generatorTrigger, "_generatorTrigger"},
        {_generator, "_generator"},
        {_buyButton, "_buyButton"},
        {_refuelButton, "_refuelButton"},
        {_generatorPlaceHolder, "_generatorPlaceHolder"},
    };
    for (const auto& [ref, name] : refs)
        if (!ref) return name;
    return nullptr;
}

void TutorialLarge::OnStart() {
    if (const char* missing = MissingReference()) {
        engine::log::Error("TutorialLarge on '{}': field '{}' is not set; no tutorial",
                           GetNode().Name(), missing);
        // With the pointer dropped, EndTutorial skips StopPointing, so a tutorial that is only
        // partly wired ends without touching the hand.
        _pointer = nullptr;
        EndTutorial();
        return;
    }
    if (DataController::Level() != 0) {
        EndTutorial();
        return;
    }
    // Saved steps are checked from the last to the first, so the furthest one decides: with both
    // kBuilding and kConverter saved, the tutorial waits for the generators instead of repeating
    // the converter. With only kBuilding saved it goes to the converter step, which also guides
    // the selling needed to pay for it.
    if (!DataController::IsAdditionalMechanicCompletedOnLevel(0)) {
        PauseTutorial();
        Bus().AddListener(MessagesKeys::START_TUTORIAL, this,
                          &TutorialLarge::StartBuildingTutorial);
        _listeningStart = true;
    } else if (DataController::IsTutorCompleted(kFinished)) {
        EndTutorial();
        return;
    } else if (DataController::IsTutorCompleted(kConverter)) {
        PauseTutorial();  // waits for the generators' step
    } else if (DataController::IsTutorCompleted(kSellAndBuy) ||
               DataController::IsTutorCompleted(kBuilding)) {
        StartConverterTutorial();
    } else {
        StartBuildingTutorial();
    }
    if (_ended) return;
    // Without such a generator the trigger stays off until StartGeneratorsTutorial turns it on.
    if (!HasPlankToBlockGenerator()) _generatorTrigger->GetNode().SetActive(false);
    Bus().AddListener(MessagesKeys::ON_FIRST_BLOCK_ITEM_ACTIVE, this,
                      &TutorialLarge::SetFirstBlockItem);
    _listeningFirstBlock = true;
}

void TutorialLarge::OnUpdate() {
    // A change of currency makes no call here, so the target is worked out every frame.
    // _calculateTarget is off while events choose the target instead.
    if (_isStarted && _calculateTarget) CalculateTarget();
    if (_listeningGeneratorButtons && !_generatorWait) PointAtGeneratorOffer();
}

// The hand shows the generator's place until its offer comes up (the player has walked there),
// then the offer's button to press: the free one when it is offered, else the purchase, else
// the advertisement.
void TutorialLarge::PointAtGeneratorOffer() {
    engine::Node* shown = _generatorPlaceHolder;
    for (engine::Button* button : {_freeButton, _buyButton, _rewardButton})
        if (button && button->IsActiveAndEnabled()) {
            shown = &button->GetNode();
            break;
        }
    // StartPoint runs only when the choice changes. StartGeneratorsTutorial has already recorded
    // the place holder, so the first frame does not start the hand again.
    if (shown == _generatorPointedAt) return;
    _generatorPointedAt = shown;
    _pointer->StartPoint(shown, false);
}

bool TutorialLarge::HasPlankToBlockGenerator() {
    return DataController::GetGenerators(PartType::Plank, PartType::Block) > 0;
}

void TutorialLarge::SetFirstBlockItem(ConstructItem* item) {
    // The item is remembered at any step, because it may open before the converter step needs it.
    // Once the arrow leads to an item, later announcements are ignored: OnAddPart is hooked on
    // that item, and replacing it would leave the hook behind.
    if (!item || _leadingToFirstBlock) return;
    _firstBlockItem = item;
    if (_tutorialNumber != kConverter) return;
    // Two waits can end here: blocks already in hand with nowhere to take them, or the converter's
    // offer not yet up. LeadToConverterPurchase does nothing unless a purchase is awaited.
    if (_tookFromConveer)
        LeadToFirstBlockItem();
    else
        LeadToConverterPurchase();
}

void TutorialLarge::StopFirstBlockListening() {
    if (!_listeningFirstBlock) return;
    _listeningFirstBlock = false;
    Bus().RemoveListener(MessagesKeys::ON_FIRST_BLOCK_ITEM_ACTIVE, this,
                         &TutorialLarge::SetFirstBlockItem);
}

// ---- Step 0: building ------------------------------------------------------------------------

void TutorialLarge::StartBuildingTutorial() {
    if (_ended) return;
    if (_listeningStart) {
        _listeningStart = false;
        Bus().RemoveListener(MessagesKeys::START_TUTORIAL, this,
                             &TutorialLarge::StartBuildingTutorial);
    }
    // A second start of the running step would launch another BuildingRoutine and spawn the planks
    // twice.
    if (_isStarted && _tutorialNumber == kBuilding) return;  // started twice
    ContinueTutorial();
    _isStarted = true;
    _tutorialNumber = kBuilding;
    StartRoutine(BuildingRoutine());
}

engine::Routine TutorialLarge::BuildingRoutine() {
    _firstItem = _constructionManager->RootItem();
    co_await engine::NextFrame{};
    // The item is read through the weak reference after each wait, since it may be destroyed or
    // filled in between.
    ConstructItem* item = _firstItem.Get();
    if (!item || item->PartsLeft() <= 0) {
        FinishBuildingStep();
        co_return;
    }
    ContinueTutorial();
    SetTarget(_spawnPallet);
    co_await engine::NextFrame{};
    // OnUpdate may have finished the step during the wait, so planks are spawned only if it is
    // still running, and only as many as the item still lacks.
    if (ConstructItem* still = _firstItem.Get(); still && _tutorialNumber == kBuilding)
        _spawner->SpawnParts(still->PartsLeft());
}

void TutorialLarge::FinishBuildingStep() {
    // Both the routine and CalculateTarget can get here. StartSellAndBuyTutorial moves the step
    // number on, so a second call stops at this check.
    if (_tutorialNumber != kBuilding) return;
    PauseTutorial();
    DataController::SaveTutor(kBuilding);
    StartSellAndBuyTutorial();
}

void TutorialLarge::CalculateTarget() {
    switch (_tutorialNumber) {
        case kBuilding: {
            const ConstructItem* item = _firstItem.Get();
            if (!item) return;  // taken on the routine's first frame
            const int left = item->PartsLeft();
            if (left <= 0) {
                FinishBuildingStep();
                return;
            }
            // With 5 parts left and 3 planks carried the arrow leads to the pallet; with 5 carried
            // it leads to the item.
            SetTarget(Count(PartType::Plank) >= left ? &item->GetNode() : _spawnPallet);
            return;
        }
        case kSellAndBuy:
            if (_sellAndBuyTutorial) GuideToConverterPurchase();
            return;
        case kConverter:
            GuideToConverterPurchase();
            return;
        default:
            return;
    }
}

// Planks to sell until the converter is affordable, then the converter and its buy button.
void TutorialLarge::GuideToConverterPurchase() {
    // The base's part counting also calls CalculateTarget, whatever OnUpdate decides, so the flag
    // is checked again here. Otherwise picking up a part could pull the arrow away from the
    // converter.
    if (!_calculateTarget || _conveerBought) return;
    const int currency = DataController::Currency();
    if (currency >= _conveerCost && !_pointedAtConverter) {
        _pointedAtConverter = true;
        // Once the converter is affordable its target is fixed: further changes in currency or
        // carried parts no longer move the arrow.
        _calculateTarget = false;
        SetTarget(&_conveer->GetNode());
        _pointer->StartPoint(&_conveerButton->GetNode(), false);
        return;
    }
    // A plank price of 0 (bad tuning) would divide by zero: then any plank will do.
    const int missing = _conveerCost - currency;
    // Rounded up, since a remainder still takes a whole plank: with a cost of 100, 30 in hand and
    // planks at 20, missing is 70 and needed is (70 + 19) / 20 = 4.
    const int needed = _plankCost > 0 ? (missing + _plankCost - 1) / _plankCost : 1;
    SetTarget(Count(PartType::Plank) >= needed ? _sellPoint : _spawnPallet);
}

void TutorialLarge::ReadPrices() {
    // Both prices must be read before GuideToConverterPurchase compares against them, so steps 1
    // and 2 call this before they turn the guidance on.
    _conveerCost = _conveer->Cost();
    const PartsPoolController* pools = PartsPoolController::Instance();
    _plankCost = pools ? pools->GetCostByType(PartType::Plank) : 0;
}

void TutorialLarge::PointAtConverterUntilPressed(bool on) {
    // Comparing with the flag keeps at most one handler on the button, however often a step asks
    // for it.
    if (on == _pointingConverterButton) return;
    _pointingConverterButton = on;
    if (on)
        _conveerButton->OnClick().Add(this, &TutorialLarge::StopPointingToConverter);
    else
        _conveerButton->OnClick().Remove(this, &TutorialLarge::StopPointingToConverter);
}

// ---- Step 1: sell and buy --------------------------------------------------------------------

void TutorialLarge::StartSellAndBuyTutorial() {
    _tutorialNumber = kSellAndBuy;
    // kSellAndBuy is not saved when the step is skipped; the saved kBuilding is enough for OnStart
    // to resume at the converter.
    if (!_sellAndBuyTutorial || _conveer->IsBought()) {
        StartConverterTutorial();
        return;
    }
    Bus().AddListener(MessagesKeys::ON_CONVERTER_BOUGHT, this, &TutorialLarge::OnConverterBought);
    _listeningPurchase = true;
    ReadPrices();
    PointAtConverterUntilPressed(true);
    ContinueTutorial();
}

void TutorialLarge::StopPointingToConverter() {
    // Runs on a press of the converter's button and again from the purchase if the handler is
    // still on. The arrow returns to the pallet because using the converter also begins with
    // planks.
    _pointer->StopPointing();
    SetTarget(_spawnPallet);
    PointAtConverterUntilPressed(false);
}

// The converter bought ends selling for it: step 1 is saved and step 2 guides its first use.
void TutorialLarge::StopSellAndBuyTutorial() {
    if (_tutorialNumber != kSellAndBuy) return;
    StopPointingToConverter();
    DataController::SaveTutor(kSellAndBuy);
    StartConverterTutorial();
}

// ---- Step 2: converter -----------------------------------------------------------------------

void TutorialLarge::StartConverterTutorial() {
    _tutorialNumber = kConverter;
    if (!_converterTutorial) return;
    _calculateTarget = false;
    PauseTutorial();
    // Step 1 leaves its subscription in place, so one is added only when this step was entered
    // without it; a second would report each purchase twice.
    if (!_listeningPurchase) {
        Bus().AddListener(MessagesKeys::ON_CONVERTER_BOUGHT, this,
                          &TutorialLarge::OnConverterBought);
        _listeningPurchase = true;
    }
    // Bought ahead of the tutorial: guide its first use all the same.
    if (_conveer->IsBought()) {
        OnConverterBought();
        return;
    }
    // Until it is bought, the arrow leads to the money for it and then to its offer, as the
    // selling step would: with nothing shown a new player would not know the converter exists.
    // The offer only comes up with the first item that takes blocks; until then the arrow rests.
    ReadPrices();
    _isStarted = true;
    _awaitingPurchase = true;
    // If the item has not been announced yet, SetFirstBlockItem makes this call later.
    if (_firstBlockItem) LeadToConverterPurchase();
}

void TutorialLarge::LeadToConverterPurchase() {
    // While _calculateTarget is on the guidance is already running and is not restarted. The
    // purchase clears _awaitingPurchase, which closes this path.
    if (!_awaitingPurchase || _conveerBought || _calculateTarget) return;
    _calculateTarget = true;
    // Cleared so that the hand can point at the offer again, even if it has done so before.
    _pointedAtConverter = false;
    PointAtConverterUntilPressed(true);
    SetTarget(_spawnPallet);
    ContinueTutorial();
}

void TutorialLarge::OnConverterBought() {
    // A purchase in step 1 passes through here twice: StopSellAndBuyTutorial moves on to step 2,
    // where StartConverterTutorial finds the converter bought and calls this again, now taking the
    // path below.
    if (_tutorialNumber == kSellAndBuy) {
        _conveerBought = true;
        StopSellAndBuyTutorial();
        return;
    }
    if (_tutorialNumber != kConverter || _ended) return;
    if (_listeningPurchase) {
        _listeningPurchase = false;
        Bus().RemoveListener(MessagesKeys::ON_CONVERTER_BOUGHT, this,
                             &TutorialLarge::OnConverterBought);
    }
    _conveerBought = true;
    _awaitingPurchase = false;
    _calculateTarget = false;
    if (_pointingConverterButton) StopPointingToConverter();
    const ConstructItem* first = _firstBlockItem.Get();
    if (first && first->PartsLeft() < first->TotalPartsCount()) {
        FinishConverterStep();  // blocks already delivered: nothing left to show
        return;
    }
    ListenToConverterSteps(true);
    SetTarget(_spawnPallet);
    ContinueTutorial();
}

// The three events mark the converter's use in order: planks picked up, planks put in, blocks
// taken out. Each handler moves the guidance on by one place and has its own flag so that it acts
// only once.
void TutorialLarge::ListenToConverterSteps(bool on) {
    if (on == _listeningConverterSteps) return;
    _listeningConverterSteps = on;
    if (on) {
        Bus().AddListener(MessagesKeys::ON_TAKE_FROM_SPAWN, this, &TutorialLarge::OnTakeFromSpawn);
        Bus().AddListener(MessagesKeys::ON_GIVE_TO_CONVEER, this, &TutorialLarge::OnGiveToConveer);
        Bus().AddListener(MessagesKeys::ON_TAKE_FROM_CONVEER, this,
                          &TutorialLarge::OnTakeFromConveer);
    } else {
        Bus().RemoveListener(MessagesKeys::ON_TAKE_FROM_SPAWN, this,
                             &TutorialLarge::OnTakeFromSpawn);
        Bus().RemoveListener(MessagesKeys::ON_GIVE_TO_CONVEER, this,
                             &TutorialLarge::OnGiveToConveer);
        Bus().RemoveListener(MessagesKeys::ON_TAKE_FROM_CONVEER, this,
                             &TutorialLarge::OnTakeFromConveer);
    }
}

void TutorialLarge::OnTakeFromSpawn() {
    if (!IsActive() || _tutorialNumber != kConverter || _wasInSpawner) return;
    _wasInSpawner = true;
    SetTarget(_conveerInput);
}

void TutorialLarge::OnGiveToConveer() {
    // Planks carried since before the purchase can go straight in, so this does not ask for
    // _wasInSpawner. The flag also keeps GiveStartingParts to a single call.
    if (_tutorialNumber != kConverter || _wasInConveer) return;
    _wasInConveer = true;
    SetTarget(_conveerOutput);
    _convertingConveer->GiveStartingParts();
}

void TutorialLarge::OnTakeFromConveer() {
    // Blocks taken before the player has put planks in do not count as having used the converter.
    if (_tutorialNumber != kConverter || !_wasInConveer || _tookFromConveer) return;
    _tookFromConveer = true;
    LeadToFirstBlockItem();
}

// Blocks taken before the first item for them is open (the building has not reached it): the
// arrow rests until the item announces itself, rather than point at the converter just left.
void TutorialLarge::LeadToFirstBlockItem() {
    ConstructItem* item = _firstBlockItem.Get();
    if (!item) {
        PauseTutorial();
        return;
    }
    // Guards against hooking OnAddPart twice, and tells OnDestroy whether there is a hook to
    // remove.
    if (_leadingToFirstBlock) return;
    _leadingToFirstBlock = true;
    SetTarget(&item->GetNode());
    ContinueTutorial();
    item->OnAddPart.Add(this, &TutorialLarge::OnFirstBlockAdded);
}

void TutorialLarge::OnFirstBlockAdded(ConstructItem& item) {
    // The first block delivered is enough to finish the step, so the hook comes off at once.
    item.OnAddPart.Remove(this, &TutorialLarge::OnFirstBlockAdded);
    _leadingToFirstBlock = false;
    FinishConverterStep();
}

void TutorialLarge::FinishConverterStep() {
    // The component stays enabled with the arrow at rest, so START_GENERATOR_TUTORIAL, subscribed
    // in OnEnable, can still start the last step. Clearing _isStarted below stops OnUpdate from
    // working out targets meanwhile.
    PauseTutorial();
    SetTarget(nullptr);
    DataController::SaveTutor(kConverter);
    StopFirstBlockListening();
    ListenToConverterSteps(false);
    _isStarted = false;
}

// ---- Step 3: generators ----------------------------------------------------------------------

void TutorialLarge::StartGeneratorsTutorial() {
    if (_ended || _tutorialNumber == kFinished) return;
    if (HasPlankToBlockGenerator()) {
        EndGeneratorTutorial();
        return;
    }
    // kFinished doubles as the number of the running generator step, so a repeated event is
    // dropped above. It is saved only at the end: if the game closes before that, a saved
    // kConverter makes OnStart wait for the event again.
    _tutorialNumber = kFinished;
    if (_camera) {
        // The callback captures a copy of the camera pointer and not `this`, so it can unregister
        // the camera even if the tutorial is gone by then.
        engine::VirtualCamera* camera = _camera;
        CameraSwitcher::Register(camera);
        CameraSwitcher::SwitchCameraForSeconds(camera, kCameraSeconds,
                                               [camera] { CameraSwitcher::Unregister(camera); });
    }
    _generatorTrigger->GetNode().SetActive(true);
    _pointer->StartPoint(_generatorPlaceHolder, false);
    _generatorPointedAt = _generatorPlaceHolder;
    // The world arrow rests while the hand points at the offer; GeneratorBoughtRoutine brings it
    // back.
    PauseTutorial();
    ListenToGeneratorButtons(true);
}

void TutorialLarge::ListenToGeneratorButtons(bool on) {
    if (on == _listeningGeneratorButtons) return;
    _listeningGeneratorButtons = on;
    for (engine::Button* button : {_buyButton, _rewardButton, _freeButton}) {
        if (!button) continue;
        if (on)
            button->OnClick().Add(this, &TutorialLarge::OnGeneratorBought);
        else
            button->OnClick().Remove(this, &TutorialLarge::OnGeneratorBought);
    }
    if (on) {
        // Hooked from the start of the step, so a press on refuel ends the tutorial even before
        // the hand has pointed at it.
        _refuelButton->OnClick().Add(this, &TutorialLarge::EndGeneratorTutorial);
        Bus().AddListener(MessagesKeys::ON_GENERATOR_BOUGHT, this,
                          &TutorialLarge::OnGeneratorBought);
    } else {
        _refuelButton->OnClick().Remove(this, &TutorialLarge::EndGeneratorTutorial);
        Bus().RemoveListener(MessagesKeys::ON_GENERATOR_BOUGHT, this,
                             &TutorialLarge::OnGeneratorBought);
    }
}

void TutorialLarge::OnGeneratorBought() {
    // A press the purchase refused (too little money) leaves the pointer on the offer; one that
    // waits for an advertisement is bought later (ON_GENERATOR_BOUGHT).
    if (_generatorWait || !(_generatorTrigger->IsBought() || HasPlankToBlockGenerator())) return;
    // _listeningGeneratorButtons stays on, because the refuel button and the bus event are still
    // subscribed and EndTutorial has to take them down.
    for (engine::Button* button : {_buyButton, _rewardButton, _freeButton})
        if (button) button->OnClick().Remove(this, &TutorialLarge::OnGeneratorBought);
    _calculateTarget = false;
    _pointer->StopPointing();
    PauseTutorial();
    // The handle also marks the purchase as handled: a click and the bus event can both report the
    // same one, and only the first starts the wait. It keeps OnUpdate from moving the hand back to
    // the offer too.
    _generatorWait = StartRoutine(GeneratorBoughtRoutine());
}

engine::Routine TutorialLarge::GeneratorBoughtRoutine() {
    // The player is led to the refuel button only after the generator's work time; EndTutorial
    // stops this routine if the end comes first.
    co_await engine::WaitSeconds{static_cast<float>(_generator->WorkTime())};
    SetTarget(&_generator->GetNode());
    ContinueTutorial();
    _pointer->StartPoint(&_refuelButton->GetNode(), false);
}

void TutorialLarge::EndGeneratorTutorial() {
    if (_ended) return;
    // A negative number is no step to save, so kConverter, the step before the generators, is
    // saved in its place.
    DataController::SaveTutor(_tutorialNumber < 0 ? kConverter : _tutorialNumber);
    DataController::SaveTutor(kFinished);
    EndTutorial();
}

void TutorialLarge::EndTutorial() {
    // The end can be asked for by CLEAR_COLLECTED_PARTS, by the refuel press and by OnStart's
    // early exits; only the first request gets past the flag.
    if (_ended) return;
    _ended = true;
    // A pending wait for the generator must not bring the arrow back after the end.
    StopAllRoutines();
    ListenToGeneratorButtons(false);
    TutorialBase::EndTutorial();
    DeleteArrow();
    if (_pointer) _pointer->StopPointing();
    DataController::SaveTutor(kFinished);
}

}  // namespace game
