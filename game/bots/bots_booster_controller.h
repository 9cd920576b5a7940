#pragma once
// The rewarded bots boost: 15 seconds after converter 0 first exists it is offered
// (SHOW_BOOSTER, Bots), as soon as the booster panel has room for it; while the boost runs
// (ON_BOOSTER_STATE_CHANGED, Bots) extra building bots work next to the player without a countdown
// and converters run 1.5 times faster. Ending the boost switches the extra bots off; their stacks
// go back to the pools.

#include <vector>

#include "engine/reflect/fields.h"
#include "engine/scene/component.h"
#include "game/core/enums.h"

namespace engine {
class Node;
}

namespace game {

class BuildingBotController;

class BotsBoosterController final : public engine::Component {
    ENGINE_COMPONENT(BotsBoosterController)
public:
    static constexpr float kOfferDelay = 15.0f;
    // How often a first offer the booster panel has no room for yet is tried again.
    static constexpr float kRoomPoll = 1.0f;
    static constexpr float kConveerSpeedUp = 1.5f;

    template <class F>
    static void Reflect(F& f) {
        f.Add("_bots", &BotsBoosterController::_bots);
        // Set by the level that places the shop; without it boost bots start at the shop.
        f.Add("_player", &BotsBoosterController::_player).Optional();
    }

    void OnBoosterStateChanged(BoostType type, bool state);
    void StartBoost();
    void EndBoost();
    bool IsBoosting() const { return boosting_; }
    const std::vector<BuildingBotController*>& Bots() const { return _bots; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnConverterBought(int id);
    engine::Routine OfferLater();

    std::vector<BuildingBotController*> _bots;
    engine::Node* _player = nullptr;
    bool waitingForConverter_ = false;
    bool boosting_ = false;
};

}  // namespace game
