#pragma once
// A universal soldier: a building bot bound to one kind of part. It starts whenever it is
// bought or restored, tired or not (its first move is forced).

#include "engine/reflect/fields.h"
#include "game/bots/bot_controller.h"

namespace game {

class UniversalSoldierController final : public BotController {
    ENGINE_COMPONENT(UniversalSoldierController)
public:
    template <class F>
    static void Reflect(F& f) {
        ReflectBot(f);
    }

    void Activate() override { Move(); }
    std::string_view KindName() const override { return "soldier"; }

protected:
    void Move() override { StartWorking(true); }
};

}  // namespace game
