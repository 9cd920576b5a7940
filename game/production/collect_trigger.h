#pragma once
// A trigger volume holding a pile of parts: a spawner's pile, a converter's output, a bots'
// drop point. Every carrier (a component derived from CollectionController) standing inside
// takes parts off the top of the pile, one per its collecting interval of real time, while it
// has room. Each carrier has at most one give-away routine (its place in the zone is kept by
// CarrierZone).
//
// What the trigger asks of a carrier: CanCollect(), CollectingInterval() (seconds of real
// time), OneTypeCollecting() and TargetType(), its node's tag ("Player"), and
// CollectOnePart(part, moveAnimation, haptic, isInitPart, ignoreCapacity), which takes the
// part, or refuses it when full and leaves it to the trigger.

#include <functional>
#include <string>
#include <vector>

#include "engine/reflect/fields.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "game/player/carrier_zone.h"

namespace game {

class CapacityUI;
class Part;
class CollectionController;

class CollectTrigger final : public engine::Component {
    ENGINE_COMPONENT(CollectTrigger)
public:
    template <class F>
    static void Reflect(F& f) {
        f.Add("_capacityUI", &CollectTrigger::_capacityUI).Optional();
        f.Add("_onlyForPlayer", &CollectTrigger::_onlyForPlayer, false);
        f.Add("_isConveer", &CollectTrigger::_isConveer, false);
        f.Add("_isSpawner", &CollectTrigger::_isSpawner, false);
        f.Add("_maxCount", &CollectTrigger::_maxCount, -1);
    }

    // Lays a part on top of the pile (it may still be flying there).
    void AddToStack(Part& part, bool isNeedUpdateCanvas);
    // Returns every part on the pile to its pool.
    void Clear();
    // Called after each part given away.
    void SetCallback(std::function<void()> callback) { _onCollectCallback = std::move(callback); }
    // The part kind's icon on the pile's counter (a texture name).
    void SetCanvasIcon(const std::string& icon);
    void UpdateCapacityCount(bool scaling);

    int PartsCount() const { return static_cast<int>(_parts.size()); }
    Part* Peek() const { return _parts.empty() ? nullptr : _parts.back(); }
    // The pile's parts, the top one last.
    const std::vector<Part*>& Parts() const { return _parts; }
    // The pile's maximum shown by its counter; -1 when it has none.
    int MaxCount() const { return _maxCount; }
    void SetMaxCount(int maxCount) { _maxCount = maxCount; }
    // The converter whose output this is.
    int ConveerId() const { return _conveerId; }
    void SetConveerId(int id) { _conveerId = id; }
    // Whether any carrier is inside.
    bool IsCarrierInside() const { return !_carriers.Empty(); }
    // Whether parts are being given to the carrier now.
    bool IsGivingTo(const CollectionController& carrier) const {
        return _carriers.IsRunning(carrier);
    }

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

protected:
    void OnStart() override;
    void OnDisable() override;

private:
    using Zone = CarrierZone<CollectionController>;
    static constexpr int kReservedParts = 64;

    bool Accepts(const CollectionController& carrier) const;
    bool TopPartFits(const CollectionController& carrier) const;
    void StartGiveAway(CollectionController& carrier);
    engine::Routine GiveAway(engine::Weak<CollectionController> carrier);

    CapacityUI* _capacityUI = nullptr;
    bool _onlyForPlayer = false;
    bool _isConveer = false;
    bool _isSpawner = false;
    int _maxCount = -1;

    int _conveerId = 0;
    std::vector<Part*> _parts;  // the top of the pile is the back
    std::function<void()> _onCollectCallback;
    Zone _carriers{*this};
};

}  // namespace game
