#pragma once
// A converting conveyor's input volume. Every carrier standing inside with an offloader gives
// the converter parts of its input kind, one per the carrier's offloading interval of real
// time, while the converter has room. Each carrier has at most one offloading routine; a new
// one for the same carrier stops the old one first. A carrier that waits at a full converter
// starts again on its next stay once there is room. A carrier may overlap the volume with
// several colliders; it is inside while any of them is.

#include <vector>

#include "engine/reflect/fields.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "game/core/enums.h"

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
    bool IsOffloading(const OffloadController& carrier) const;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

protected:
    // The trigger feeds the converter it sits under.
    void CheckConveer(engine::CheckReport& report) const;
    void OnStart() override;
    void OnDisable() override;

private:
    struct Entry {
        engine::Weak<OffloadController> carrier;
        engine::RoutineHandle routine;
        int colliders = 0;
    };

    static OffloadController* OffloaderOf(engine::Collider& collider);
    void OffloaderEntered(OffloadController& carrier);
    void OffloaderStays(OffloadController& carrier);
    void OffloaderLeft(OffloadController& carrier);

    Entry* Find(const OffloadController& carrier);
    const Entry* Find(const OffloadController& carrier) const;
    bool CanInput() const;
    void StartOffloading(OffloadController& carrier);
    void EndOffloading(const engine::Weak<OffloadController>& carrier);
    engine::Routine OffloadingCor(engine::Weak<OffloadController> carrier);

    ConvertingConveer* _conveer = nullptr;
    PartType _partType = PartType::Plank;
    std::vector<Entry> _offloadCors;
};

}  // namespace game
