#pragma once
// The first level's tutorial, in steps saved as "is_tutorial_completed_<id>": 0 building (fetch
// planks at the spawner, build the first item), 1 sell and buy (off unless the level turns it
// on: sell planks until the converter is affordable), 2 converter (buy it, feed it planks, take
// its blocks to the first block item), 3 generators (buy one, refuel it). The arrow under the
// player points at the next place; the screen pointer at the button to press. A restarted game
// resumes after the last saved step; step 2 saved is what lets converter 0 lay its starting
// parts. Once converter 0 is offered (with the first item that takes blocks) and until it is
// bought, step 2 leads to it as step 1 does (planks to sell for its price, then its buy button):
// otherwise nothing on screen would say that the converter is the way on.
//
// A player may run ahead of the tutorial: a converter bought during step 0, an item built before
// the step starts or a generator bought before its step all move the tutorial on rather than
// leave the arrow at something done. Leaving the level (CLEAR_COLLECTED_PARTS) ends it.

#include <vector>

#include "engine/events/signal.h"
#include "engine/reflect/fields.h"
#include "game/guidance/tutorial_base.h"

namespace engine {
class Button;
class VirtualCamera;
}  // namespace engine

namespace game {

class BuyableGenerator;
class BuyableObject;
class ConstructItem;
class ConstructionManager;
class ConvertingConveer;
class Generator;
class PartSpawner;
class PointerCanvas;

class TutorialLarge final : public TutorialBase {
    ENGINE_COMPONENT(TutorialLarge)
public:
    enum Step { kBuilding = 0, kSellAndBuy = 1, kConverter = 2, kFinished = 3 };

    // The references into the level (everything but the arrow) are set by the scene that holds
    // the tutorial; a tutorial missing one reports it and ends at its start.
    template <class F>
    static void Reflect(F& f) {
        TutorialBase::Reflect(f);
        f.Add("_sellAndBuyTutorial", &TutorialLarge::_sellAndBuyTutorial, false);
        f.Add("_converterTutorial", &TutorialLarge::_converterTutorial, true);
        f.Add("_spawnPallet", &TutorialLarge::_spawnPallet).Optional();
        f.Add("_spawner", &TutorialLarge::_spawner).Optional();
        f.Add("_constructionManager", &TutorialLarge::_constructionManager).Optional();
        f.Add("_pointer", &TutorialLarge::_pointer).Optional();
        f.Add("_conveerInput", &TutorialLarge::_conveerInput).Optional();
        f.Add("_conveerOutput", &TutorialLarge::_conveerOutput).Optional();
        f.Add("_convertingConveer", &TutorialLarge::_convertingConveer).Optional();
        f.Add("_sellPoint", &TutorialLarge::_sellPoint).Optional();
        f.Add("_conveer", &TutorialLarge::_conveer).Optional();
        f.Add("_conveerButton", &TutorialLarge::_conveerButton).Optional();
        f.Add("_generatorTrigger", &TutorialLarge::_generatorTrigger).Optional();
        f.Add("_generator", &TutorialLarge::_generator).Optional();
        f.Add("_buyButton", &TutorialLarge::_buyButton).Optional();
        f.Add("_rewardButton", &TutorialLarge::_rewardButton).Optional();
        f.Add("_freeButton", &TutorialLarge::_freeButton).Optional();
        f.Add("_refuelButton", &TutorialLarge::_refuelButton).Optional();
        f.Add("_generatorPlaceHolder", &TutorialLarge::_generatorPlaceHolder).Optional();
        f.Add("_camera", &TutorialLarge::_camera).Optional();
        f.Add("_calculateTarget", &TutorialLarge::_calculateTarget, true);
    }

    static constexpr float kCameraSeconds = 2.0f;

    void EndTutorial() override;
    void CalculateTarget() override;

    void StartBuildingTutorial();
    void StartSellAndBuyTutorial();
    void StopSellAndBuyTutorial();
    void StartConverterTutorial();
    void StartGeneratorsTutorial();
    void EndGeneratorTutorial();
    void SetFirstBlockItem(ConstructItem* item);

    int TutorialNumber() const { return _tutorialNumber; }
    bool IsStarted() const { return _isStarted; }

protected:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnUpdate() override;

private:
    engine::Routine BuildingRoutine();
    engine::Routine GeneratorBoughtRoutine();
    void FinishBuildingStep();
    void OnConverterBought();
    void OnTakeFromSpawn();
    void OnGiveToConveer();
    void OnTakeFromConveer();
    void LeadToFirstBlockItem();
    void OnFirstBlockAdded(ConstructItem& item);
    void FinishConverterStep();
    void OnGeneratorBought();
    void StopPointingToConverter();
    void PointAtConverterUntilPressed(bool on);
    void GuideToConverterPurchase();
    void LeadToConverterPurchase();
    void PointAtGeneratorOffer();
    void ReadPrices();
    void ListenToConverterSteps(bool on);
    void ListenToGeneratorButtons(bool on);
    void StopFirstBlockListening();
    static bool HasPlankToBlockGenerator();
    // The first level reference not set, or null when all are.
    const char* MissingReference() const;

    bool _sellAndBuyTutorial = false;
    bool _converterTutorial = true;
    engine::Node* _spawnPallet = nullptr;
    PartSpawner* _spawner = nullptr;
    ConstructionManager* _constructionManager = nullptr;
    PointerCanvas* _pointer = nullptr;
    engine::Node* _conveerInput = nullptr;
    engine::Node* _conveerOutput = nullptr;
    ConvertingConveer* _convertingConveer = nullptr;
    engine::Node* _sellPoint = nullptr;
    BuyableObject* _conveer = nullptr;
    engine::Button* _conveerButton = nullptr;
    BuyableGenerator* _generatorTrigger = nullptr;
    Generator* _generator = nullptr;
    engine::Button* _buyButton = nullptr;
    engine::Button* _rewardButton = nullptr;
    engine::Button* _freeButton = nullptr;
    engine::Button* _refuelButton = nullptr;
    engine::Node* _generatorPlaceHolder = nullptr;
    engine::VirtualCamera* _camera = nullptr;
    bool _calculateTarget = true;

    engine::Weak<ConstructItem> _firstItem;
    engine::Weak<ConstructItem> _firstBlockItem;
    int _plankCost = 0;
    int _conveerCost = 0;
    int _tutorialNumber = -1;
    bool _isStarted = false;
    bool _ended = false;
    bool _conveerBought = false;
    bool _pointedAtConverter = false;
    bool _wasInSpawner = false;
    bool _wasInConveer = false;
    bool _tookFromConveer = false;
    bool _leadingToFirstBlock = false;  // subscribed to the first block item's OnAddPart
    bool _listeningFirstBlock = false;
    bool _listeningConverterSteps = false;
    bool _listeningPurchase = false;
    bool _listeningGeneratorButtons = false;
    bool _listeningStart = false;
    bool _pointingConverterButton = false;
    bool _awaitingPurchase = false;               // step 2 before converter 0 is bought
    engine::Node* _generatorPointedAt = nullptr;  // by the hand, before the purchase
    engine::RoutineHandle _generatorWait{};
};

}  // namespace game
