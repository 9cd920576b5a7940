#pragma once
// A bot's spot in the bots shop: shown when the fleet offers the bot (Activate) and for a bot
// owned already, hidden for every bot when a new level starts (Dectivate). Buying it in play
// asks the fleet for the next offer (ACTIVATE_NEXT_BOT, false); a new stage offers it again.
// The purchase is remembered per level under the buyable key.
//
// The bot itself (its agent and work) comes with the bots.

#include "engine/reflect/fields.h"
#include "game/economy/buyable_object.h"

namespace game {

class BuyableBot final : public BuyableObject {
    ENGINE_COMPONENT(BuyableBot)
public:
    template <class F>
    static void Reflect(F& f) {
        ReflectBuyable(f);
        f.Add("_hideObject", &BuyableBot::_hideObject).Optional();
        f.Add("_id", &BuyableBot::_id, 0);
    }

    int Id() const { return _id; }
    void Activate();
    void Dectivate();
    void ResetBot() { ResetObject(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnBuy() override;
    void OnActivate() override { Activate(); }

private:
    engine::Node* _hideObject = nullptr;
    int _id = 0;
};

}  // namespace game
