#pragma once
// Hands the cart to the player who walks in, once for good ("isCartTook"); hidden from then on.

#include "engine/scene/component.h"

namespace game {

class CartTrigger final : public engine::Component {
    ENGINE_COMPONENT(CartTrigger)
public:
    void OnTriggerEnter(engine::Collider& other) override;

protected:
    void OnCreate() override;
};

}  // namespace game
