#pragma once
// The pilot's bot errands, asked before the others: it walks up to a bot the shop offers once
// it can pay for it (or the shop gives it away) and the bot has work (a converting bot's
// converters are bought), so the offer's buy button can be pressed; buys the bots a stage
// sells outside the shop (porters, soldiers); walks up to a tired bot so its refuel button
// shows (once a minute at most per bot); and takes what porters left on the bots' offloading
// point when a piece needs it. The shop's buttons are pressed by the pilot's button list
// (Buttons()), a stage bot's through ButtonToPress.
//
// The bots' spots and the offloading point are looked up once per scene and kept as weak
// handles; errands are asked for only when the last one is over, never per frame.

#include <array>
#include <string>
#include <vector>

#include "engine/scene/object.h"
#include "game/autoplay/pilot_errand.h"

namespace engine {
class Scene;
}

namespace game {

class BotFreeButton;
class BotsOffloadingPointTrigger;
class BuyableBot;

class BotsPlanner final : public PilotPlanner {
public:
    static constexpr int kBots = 5;

    // The shop's buy buttons and the bots' refuel buttons.
    static std::vector<std::string> Buttons();

    PilotErrand Next(const PilotView& view) override;
    std::string_view ButtonToPress() const override;
    void Bind(engine::Scene& scene) override;

private:
    // Whether the shop gives bot `id` away (its free button is still unused).
    bool IsFree(int id) const;
    PilotErrand Buy() const;
    // A video that is not granted leaves the bot tired: it is tried again only a while later,
    // so a bot that cannot be refuelled never keeps the pilot from its other work.
    PilotErrand Refuel();
    PilotErrand TakeFromDrop(const PilotView& view) const;

    // A bot a stage sells on its own, outside the shop, with its offer's buy button.
    struct StageBot {
        engine::Weak<BuyableBot> slot;
        std::string buyButton;
    };

    std::vector<StageBot> stageBots_;
    std::array<engine::Weak<BuyableBot>, kBots> slots_;
    std::array<engine::Weak<BotFreeButton>, kBots> freeButtons_;
    engine::Weak<BotsOffloadingPointTrigger> drop_;
    std::array<double, kBots> nextRefuel_{};  // game time of the next try, per bot
};

}  // namespace game
