/*
 * Stacks a part through the inherited StackPart, passing on the animation and capacity flags; the
 * haptic and init flags change nothing here.
 */
#include "game/mechanics/player_dynamits_collecting_controller.h"

#include "engine/reflect/component_registry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(PlayerDynamitsCollectingController)

bool PlayerDynamitsCollectingController::CollectOnePart(Part& part, bool moveAnimation,
                                                        bool /*haptic*/, bool /*isInitPart*/,
                                                        bool ignoreCapacity) {
    return StackPart(part, moveAnimation, ignoreCapacity, 1, 1);
}

}  // namespace game
