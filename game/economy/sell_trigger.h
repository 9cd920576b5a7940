#pragma once
// The sell zone: any carrier standing in it gives up its parts one by one, each pause
// `_sellingTime` seconds of real time. A sold part flies to the sell point and back to its pool,
// and two dollar bundles burst out worth its cost × the reward multiplier (5 while the
// sale-reward boost runs), split so that an odd value loses nothing. When the carrier has
// nothing left the zone offers an interstitial and the sale-reward boost. A floating label
// shows what each part brought.
//
// One selling routine per carrier, started when it comes in (its place in the zone is kept by
// CarrierZone).

#include "engine/reflect/fields.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "game/core/enums.h"
#include "game/player/carrier_zone.h"

namespace engine {
class Node;
}

namespace game {

class OffloadController;
class Part;

class SellTrigger final : public engine::Component {
    ENGINE_COMPONENT(SellTrigger)
public:
    template <class F>
    static void Reflect(F& f) {
        f.Add("_sellingTime", &SellTrigger::_sellingTime, 0.1f);
        f.Add("_sellPoint", &SellTrigger::_sellPoint);
    }

    static constexpr int kBundlesPerPart = 2;
    static constexpr int kBoostedMultiplier = 5;
    static constexpr float kPartFlightSeconds = 0.3f;

    int RewardMultiplier() const { return _rewardMultiplier; }
    bool IsSelling(const OffloadController& carrier) const {
        return _sellingCors.IsRunning(carrier);
    }
    void OnBoosterStateChanged(BoostType type, bool state);

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    using Zone = CarrierZone<OffloadController>;

    engine::Routine StartSelling(engine::Weak<OffloadController> carrier);
    void Sell(Part& part);

    float _sellingTime = 0.1f;
    engine::Node* _sellPoint = nullptr;
    int _rewardMultiplier = 1;
    Zone _sellingCors{*this};
};

}  // namespace game
