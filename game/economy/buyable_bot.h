#pragma once
// A bot's spot in the bots shop: shown when the fleet offers the bot (Activate) and for a bot
// owned already, hidden for every bot when a new level starts (Dectivate). Buying it in play
// asks the fleet for the next offer (ACTIVATE_NEXT_BOT, false); a new stage offers it again.
// The purchase is remembered per level under the buyable key. Buying starts the bot; a bot
// restored as bought starts once the level has loaded (ON_LEVEL_LOADED), or, when its spot was
// hidden then (a demolition hides the shop), as soon as the spot is shown again.

#include "engine/reflect/fields.h"
#include "game/economy/buyable_object.h"

namespace engine {
class VirtualCamera;
}

namespace game {

class BotController;

class BuyableBot final : public BuyableObject {
    ENGINE_COMPONENT(BuyableBot)
public:
    template <class F>
    static void Reflect(F& f) {
        ReflectBuyable(f);
        // Filled by the shop that holds the spot; a spot on its own has no bot yet.
        f.Add("_botController", &BuyableBot::_botController).Optional();
        f.Add("_hideObject", &BuyableBot::_hideObject).Optional();
        f.Add("_camera", &BuyableBot::_camera).Optional();
        f.Add("_id", &BuyableBot::_id, 0);
    }

    int Id() const { return _id; }
    BotController* Bot() const { return _botController; }
    engine::VirtualCamera* Camera() const { return _camera; }
    // Whether the shop spot is shown (the bot is offered or owned).
    bool IsOffered() const;
    void Activate();
    void Dectivate();
    // CLEAR_COLLECTED_PARTS: the bot is reset and hidden, the spot can be bought again.
    void ResetBot();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnBuy() override;
    void OnActivate() override;

private:
    void StartBotOnLoad();
    void StartRestoredBot();

    BotController* _botController = nullptr;
    engine::Node* _hideObject = nullptr;
    engine::VirtualCamera* _camera = nullptr;
    bool startOnLoad_ = false;
    bool loadedWhileHidden_ = false;
    int _id = 0;
};

}  // namespace game
