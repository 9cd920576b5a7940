#pragma once
// Hands a bot's parts out to the receivers it stands in (converter inputs, the sell point, the
// offloading point): always the top part, whatever kind is asked for. The last part taken sends
// the bot back to collect.
//
// Building bots also hand parts to the construct item they walk into: one part per the item's
// add-part duration while it is not full and the stack is not empty. Walking out does not stop
// it (the bot stands where the item is); one routine per item at most, so the bot's colliders
// entering one after another never feed an item twice as fast.

#include <vector>

#include "engine/reflect/fields.h"
#include "engine/runtime/routine.h"
#include "engine/scene/object.h"
#include "game/player/offload_controller.h"

namespace game {

class BotAnimationController;
class BotCollectionController;
class BotMovementController;
class ConstructItem;

class BotOffloadController final : public OffloadController {
    ENGINE_COMPONENT(BotOffloadController)
public:
    template <class F>
    static void Reflect(F& f) {
        ReflectOffloader(f);
        f.Add("collectionController", &BotOffloadController::collectionController).Optional();
        f.Add("_movementController", &BotOffloadController::_movementController).Optional();
        f.Add("_animationController", &BotOffloadController::_animationController).Optional();
    }

    bool TryOffloadPartByType(PartType partType, Part*& part, bool isForItem) override;
    bool TryOffloadPart(Part*& part) override;
    bool IsBuilding(const ConstructItem& item) const;
    // Parts handed out since the bot was created.
    int Delivered() const { return delivered_; }

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

protected:
    void OnCreate() override;
    void OnDisable() override;

private:
    struct HandOver {
        engine::Weak<ConstructItem> item;
        engine::RoutineHandle routine;
    };
    engine::Routine AddPartsCor(engine::Weak<ConstructItem> item);

    BotCollectionController* collectionController = nullptr;
    BotMovementController* _movementController = nullptr;
    BotAnimationController* _animationController = nullptr;
    std::vector<HandOver> handOvers_;
    int delivered_ = 0;
};

}  // namespace game
