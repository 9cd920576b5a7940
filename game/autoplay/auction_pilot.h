#pragma once
// The pilot's part in an auction, as a player sees the cards: once a card has stood on screen
// for a moment it takes the offer when it is worth `kWorthTaking` or more, or when the card
// cannot be skipped (the last offer), and skips it otherwise.

#include <string>

#include "engine/scene/object.h"

namespace engine {
class Scene;
}

namespace game {

class AuctionController;
class AuctionUI;

class AuctionPilot {
public:
    // The path of the card button to press now; empty when there is none.
    const std::string& Button(engine::Scene& scene, float dt);
    void Reset();

    static constexpr float kLookSeconds = 1.0f;
    static constexpr int kWorthTaking = 300;

private:
    bool read_ = false;
    engine::Weak<AuctionUI> ui_;
    engine::Weak<AuctionController> controller_;
    float cardUpFor_ = 0;
    std::string press_;
};

}  // namespace game
