#pragma once
// A building bot: fetches the kind of part an open construct item needs and builds it; with
// nothing to build it feeds its converter or sells what it carries. The player walking up to it
// while it is tired shows its refuel button. The bots boost starts extra building bots with
// MoveForBooster: an empty stack and no countdown.

#include "engine/reflect/fields.h"
#include "game/bots/bot_controller.h"

namespace game {

class BotCollectionController;

class BuildingBotController final : public BotController {
    ENGINE_COMPONENT(BuildingBotController)
public:
    template <class F>
    static void Reflect(F& f) {
        ReflectBot(f);
        f.Add("_collectionController", &BuildingBotController::_collectionController).Optional();
    }

    void Activate() override { Move(false); }
    // Nothing when tired unless `ignoreTired`.
    void Move(bool ignoreTired);
    void MoveForBooster();
    std::string_view KindName() const override { return "building"; }

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

protected:
    void OnCreate() override;
    void Move() override { Move(false); }
    // A refuelled bot starts though its stored energy still reads tired.
    void MoveAfterRefuel() override { Move(true); }

private:
    BotCollectionController* _collectionController = nullptr;
};

}  // namespace game
