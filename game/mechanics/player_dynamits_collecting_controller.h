#pragma once
// A carrier of dynamite sticks with nothing of its own: the shared stack layout of every
// carrier, put in place at once or flown there, with the carrier's own capacity.

#include "engine/reflect/fields.h"
#include "game/player/collection_controller.h"

namespace game {

class PlayerDynamitsCollectingController final : public CollectionController {
    ENGINE_COMPONENT(PlayerDynamitsCollectingController)
public:
    template <class F>
    static void Reflect(F& f) {
        ReflectCarrier(f);
    }

    bool CollectOnePart(Part& part, bool moveAnimation, bool haptic, bool isInitPart,
                        bool ignoreCapacity) override;
};

}  // namespace game
