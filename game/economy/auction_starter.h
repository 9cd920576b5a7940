#pragma once
// Ends a stage with an auction instead of the win screen: it stands at the end of the stage's
// construction chain, and when its object first appears it sends START_AUCTION (the auction's
// end then opens the win screen). Whenever it is shown, the camera turns to its view of the
// finished stage, behind the cards.

#include "game/construction/finished_level_view.h"

namespace game {

class AuctionStarter final : public FinishedLevelView {
    ENGINE_COMPONENT(AuctionStarter)
protected:
    void OnCreate() override;
};

}  // namespace game
