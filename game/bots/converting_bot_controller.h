#pragma once
// A converting bot: carries parts from its collect trigger into a converter's input. Bot 0
// feeds converter 0 and starts once it is bought; bot 1 feeds converter 1 and starts once both
// converters are bought; any other id never starts. The player walking up to it while it is
// tired shows its refuel button.

#include "engine/reflect/fields.h"
#include "game/bots/bot_controller.h"

namespace game {

class ConvertingBotController final : public BotController {
    ENGINE_COMPONENT(ConvertingBotController)
public:
    template <class F>
    static void Reflect(F& f) {
        ReflectBot(f);
    }

    void Activate() override;
    // ON_CONVERTER_BOUGHT_ID while waiting for its converters.
    void OnConverterBought(int id);
    void MoveIfCan();
    bool IsWaitingForConverters() const { return waiting_; }
    std::string_view KindName() const override { return "converting"; }

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

protected:
    void OnDisable() override;
    void Move() override { StartWorking(true); }

private:
    void StopWaiting();

    bool waiting_ = false;
};

}  // namespace game
