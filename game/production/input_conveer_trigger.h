#pragma once
// A converting conveyor's input volume. Every carrier standing inside with an offloader gives
// the converter parts of its input kind, one per the carrier's offloading interval of real
// time, while the converter has room. Each carrier has at most one offloading routine (its
// place in the zone is kept by CarrierZone). A carrier that waits at a full converter starts
// again on its next stay once there is room.

#include "engine/reflect/fields.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "game/core/enums.h"
#include "game/player/carrier_zone.h"

namespace game {

class ConvertingConveer;
class OffloadController;

class InputConveerTrigger final : public engine::Component {
    ENGINE_COMPONENT(InputConveerTrigger)
public:
    template <class F>
    static void Reflect(F& f) {
        f.Check(&InputConveerTrigger::CheckConveer);
    }

    ConvertingConveer* Conveer() const { return _conveer; }
    PartType AcceptedType() const { return _partType; }
    // Whether the carrier is giving parts now.
    bool IsOffloading(const OffloadController& carrier) const {
        return _offloadCors.IsRunning(carrier);
    }

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

protected:
    // The trigger feeds the converter it sits under.
    void CheckConveer(engine::CheckReport& report) const;
    void OnStart() override;
    void OnDisable() override;

private:
    using Zone = CarrierZone<OffloadController>;

    bool CanInput() const;
    void StartOffloading(OffloadController& carrier);
    engine::Routine OffloadingCor(engine::Weak<OffloadController> carrier);

    ConvertingConveer* _conveer = nullptr;
    PartType _partType = PartType::Plank;
    Zone _offloadCors{*this};
};

}  // namespace game
