#pragma once
// Ends a stage with an auction instead of the win screen: it stands at the end of the stage's
// construction chain, and when its object first appears it sends START_AUCTION (the auction's
// end then opens the win screen). Whenever it is shown, the camera turns to its view of the
// finished stage, behind the cards.

#include "engine/reflect/fields.h"
#include "engine/scene/component.h"

namespace engine {
class VirtualCamera;
}

namespace game {

class AuctionStarter final : public engine::Component {
    ENGINE_COMPONENT(AuctionStarter)
public:
    template <class F>
    static void Reflect(F& f) {
        f.Add("_camera", &AuctionStarter::_camera).Optional();
    }

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    engine::VirtualCamera* _camera = nullptr;
};

}  // namespace game
