#pragma once
// A porter: carries parts from its collect trigger to its drop point (usually the bots'
// offloading point) while it has energy. It starts when bought unless it is tired.

#include "engine/reflect/fields.h"
#include "game/bots/bot_controller.h"

namespace game {

class PorterBotController final : public BotController {
    ENGINE_COMPONENT(PorterBotController)
public:
    template <class F>
    static void Reflect(F& f) {
        ReflectBot(f);
    }

    void Activate() override;
    std::string_view KindName() const override { return "porter"; }
};

}  // namespace game
