#pragma once
// Leads the player to the bots shop on the first level: offers the first bot with its camera
// fly-by, points the arrow at the shop and completes its construction node once the free bot
// is taken. On any other level, or once the free bot was taken, it completes the node at once.

#include "engine/reflect/fields.h"
#include "engine/scene/component.h"

namespace engine {
class Node;
}

namespace game {

class BotFreeButton;
class ConstructNode;

class BotsShopTutorial final : public engine::Component {
    ENGINE_COMPONENT(BotsShopTutorial)
public:
    static constexpr std::string_view kFirstFreeKey = "freeBotButton0";

    template <class F>
    static void Reflect(F& f) {
        f.Add("_botsShopPoint", &BotsShopTutorial::_botsShopPoint);
        f.Add("_buyBotButton", &BotsShopTutorial::_buyBotButton);
    }

    void OnBotBought();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Node* _botsShopPoint = nullptr;
    BotFreeButton* _buyBotButton = nullptr;
    ConstructNode* _node = nullptr;
    bool listening_ = false;
};

}  // namespace game
