#pragma once
// Where a building bot goes. It builds the first open construct item of its part kind (or,
// once the first tutorial of building is done, switches to the kind of the first open item);
// with a stack of the wrong kind it sells it first; with nothing to build it feeds its
// converter (`_conveerPoint`, its start kind), or goes home while that converter is not bought.
// The choice is made again when an item opens, when its item completes and when the awaited
// converter is bought.

#include <vector>

#include "engine/reflect/fields.h"
#include "game/bots/bot_movement_controller.h"
#include "game/core/enums.h"

namespace game {

class BotOffloadController;
class ConstructItem;

class BuildingBotMovementController final : public BotMovementController {
    ENGINE_COMPONENT(BuildingBotMovementController)
public:
    // The tutorial after which a bot may switch to another kind of part.
    static constexpr int kSwitchTypeTutorial = 2;

    template <class F>
    static void Reflect(F& f) {
        ReflectMovement(f);
        f.Add("_offloadController", &BuildingBotMovementController::_offloadController).Optional();
        f.Add("_conveerPoint", &BuildingBotMovementController::_conveerPoint).Optional();
        f.Add("_sellPoint", &BuildingBotMovementController::_sellPoint).Optional();
        f.Add("_collectTriggers", &BuildingBotMovementController::_collectTriggers);
    }

    void StartMoving() override;
    void MoveToCollect(bool force) override;
    void ResetBot() override;
    bool BuildsItems() const override { return true; }

    void CalculateTarget();
    void MoveToSell();
    PartType StartType() const { return _startType; }
    bool IsWaitingForConverter() const { return waitingForConverter_; }

    void OnConstructItemEnabled(ConstructItem* item);
    void OnItemBuilt(ConstructItem* item);
    void OnConverterBought(int id);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ListenForConverter(bool listen);

    BotOffloadController* _offloadController = nullptr;
    engine::Node* _conveerPoint = nullptr;
    engine::Node* _sellPoint = nullptr;
    std::vector<CollectTrigger*> _collectTriggers;
    PartType _startType = PartType::Plank;
    bool waitingForConverter_ = false;
};

}  // namespace game
