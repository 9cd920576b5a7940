#pragma once
// The pile where bots drop what they carry and the player collects it. A bot standing in the
// volume hands over its top part once per its offloading interval of real time while the pile
// has room; a full pile leaves the bot waiting with its parts until there is room again (its
// stay restarts the hand-over). Parts land with the carried-stack layout and are pushed onto
// the pile's collect trigger, which gives them to the player.

#include <optional>

#include "engine/reflect/fields.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "game/core/enums.h"
#include "game/player/carrier_zone.h"

namespace engine {
class Node;
}

namespace game {

class BotOffloadController;
class CollectTrigger;
class Part;

class BotsOffloadingPointTrigger final : public engine::Component {
    ENGINE_COMPONENT(BotsOffloadingPointTrigger)
public:
    template <class F>
    static void Reflect(F& f) {
        f.Add("_capacity", &BotsOffloadingPointTrigger::_capacity, 30);
        f.Add("_partMovingTime", &BotsOffloadingPointTrigger::_partMovingTime, 0.5f);
        f.Add("_partsParent", &BotsOffloadingPointTrigger::_partsParent);
        f.Add("_firstPartTransform", &BotsOffloadingPointTrigger::_firstPartTransform);
        f.Add("_collectTrigger", &BotsOffloadingPointTrigger::_collectTrigger);
    }

    bool CanInput() const;
    void InputPart(Part& part, bool moveAnimation, bool ignoreCapacity);
    // CLEAR_COLLECTED_PARTS: the pile's parts go back to their pools.
    void ClearParts();
    CollectTrigger* Pile() const { return _collectTrigger; }
    bool IsTakingFrom(const BotOffloadController& bot) const { return _offloadCors.IsRunning(bot); }

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    using Zone = CarrierZone<BotOffloadController>;

    engine::Routine OffloadCor(engine::Weak<BotOffloadController> bot);
    // The pile's counter shows the kind last dropped on it (porters bring what they were given).
    void ShowKind(PartType type);

    int _capacity = 30;
    float _partMovingTime = 0.5f;
    engine::Node* _partsParent = nullptr;
    engine::Node* _firstPartTransform = nullptr;
    CollectTrigger* _collectTrigger = nullptr;
    Zone _offloadCors{*this};
    std::optional<PartType> shownKind_;
};

}  // namespace game
