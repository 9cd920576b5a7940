#pragma once
// Takes parts off the player's stack for receivers: construct items (through the player's own
// hand-over), converter inputs, the sell point and the dynamite trigger. Every part given is
// reported on the bus: ON_PART_OFFLOADED (unless a construct item asks, whose hand-over reports
// it) and ON_PART_OFFLOADED_FOR_CANVAS.

#include "engine/reflect/fields.h"
#include "game/player/offload_controller.h"

namespace game {

class PlayerCollectionController;

class PlayerOffloadController final : public OffloadController {
    ENGINE_COMPONENT(PlayerOffloadController)
public:
    template <class F>
    static void Reflect(F& f) {
        ReflectOffloader(f);
    }

    bool TryOffloadPartByType(PartType partType, Part*& part, bool isForItem) override;
    bool TryOffloadPart(Part*& part) override;

protected:
    void OnCreate() override;

private:
    PlayerCollectionController* _collectionController = nullptr;
};

}  // namespace game
