#pragma once
// The pilot's production and money errands, asked after the building planner: it walks to a
// converter it can pay for (the pilot's button list presses the offer's buy button there),
// feeds bought converters with what the building needs through them, takes their output,
// and sells what nobody needs — or planks from a full spawner when there is money to earn.
//
// What the building needs through a converter is worked out backwards: a converter owes what
// is needed of its output kind (by pieces, or by a converter further on) beyond what the player
// carries, its pile holds and its machine already has inside; that much is needed of its
// input kind in turn.

#include <string>
#include <vector>

#include "game/autoplay/pilot_errand.h"

namespace game {

class BuyableConverter;
class ConvertingConveer;
class SellTrigger;

class ProductionPlanner final : public PilotPlanner {
public:
    PilotErrand Next(const PilotView& view) override;

    // The converter buy buttons the pilot presses whenever it can.
    static std::vector<std::string> BuyButtons();

private:
    struct Machine {
        const BuyableConverter* spot;
        const ConvertingConveer* converter;
        PartType from;
        PartType to;
        int pile;
        int inside;  // input stack and parts in conversion
        bool canInput;
        engine::Node* input;
        engine::Node* output;
    };

    void ReadMachines(engine::Scene& scene);
    // How many parts of a kind are wanted, by the pieces and by the converters that take it.
    int Wanted(const PilotView& view, PartType kind, int depth = 0) const;
    // How many more parts the machine should make.
    int Deficit(const PilotView& view, const Machine& machine, int depth = 0) const;
    PilotErrand Buy(const PilotView& view) const;
    PilotErrand Feed(const PilotView& view) const;
    PilotErrand TakeOutput(const PilotView& view, bool waitForIt) const;
    PilotErrand FetchInput(const PilotView& view) const;
    PilotErrand Earn(const PilotView& view) const;

    std::vector<Machine> machines_;
    std::vector<const BuyableConverter*> offers_;
    const SellTrigger* sell_ = nullptr;
};

}  // namespace game
