#pragma once
// A bot's carried stack: the shared layout, parts flying in along a curve straight into their
// slot, no haptic, sound or event. The first part turns the cargo animation on; the part that
// fills the stack sends the bot off to hand over.
//
// A full stack refuses a part and leaves it with the giver (the pile keeps it), so no part is
// lost or created on the way.

#include "engine/reflect/fields.h"
#include "game/player/collection_controller.h"

namespace game {

class BotAnimationController;
class BotMovementController;

class BotCollectionController final : public CollectionController {
    ENGINE_COMPONENT(BotCollectionController)
public:
    template <class F>
    static void Reflect(F& f) {
        ReflectCarrier(f);
        f.Add("_animationController", &BotCollectionController::_animationController).Optional();
        f.Add("_movementController", &BotCollectionController::_movementController).Optional();
    }

    bool CollectOnePart(Part& part, bool moveAnimation, bool haptic, bool isInitPart,
                        bool ignoreCapacity) override;
    void ResetCollectedParts() override;
    // Takes the top part off the stack; null when empty. The caller owns it.
    Part* TakeTopPart();

protected:
    void OnCreate() override;

private:
    BotAnimationController* _animationController = nullptr;
    BotMovementController* _movementController = nullptr;
};

}  // namespace game
