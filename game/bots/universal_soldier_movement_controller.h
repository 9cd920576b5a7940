#pragma once
// Where a universal soldier goes: the first open construct item of its part kind, else its
// converter's input; when its item completes, on to the converter, or home without one.

#include "engine/reflect/fields.h"
#include "game/bots/bot_movement_controller.h"

namespace game {

class BotOffloadController;
class ConstructItem;

class UniversalSoldierMovementController final : public BotMovementController {
    ENGINE_COMPONENT(UniversalSoldierMovementController)
public:
    template <class F>
    static void Reflect(F& f) {
        ReflectMovement(f);
        f.Add("_offloadController", &UniversalSoldierMovementController::_offloadController)
            .Optional();
        f.Add("_conveerPoint", &UniversalSoldierMovementController::_conveerPoint).Optional();
    }

    void StartMoving() override;
    void ResetBot() override;
    bool BuildsItems() const override { return true; }

    void OnConstructItemEnabled(ConstructItem* item);
    void OnItemBuilt(ConstructItem* item);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // To collect while there is room, else to the target; never forced.
    void GoOn();

    BotOffloadController* _offloadController = nullptr;
    engine::Node* _conveerPoint = nullptr;
};

}  // namespace game
