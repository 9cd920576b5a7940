#pragma once
// Hooks for an in-game advertising service (ads placed on objects of the world). This edition
// ships without one: set-up, Init and StopGadsme do nothing, and are where a service plugs in.

#include "engine/scene/component.h"

namespace game {

class GadsmeManager final : public engine::Component {
    ENGINE_COMPONENT(GadsmeManager)
public:
    void Init() {}
    static void StopGadsme() {}
};

}  // namespace game
