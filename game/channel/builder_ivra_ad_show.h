#pragma once
// The game scene's channel advertising: the banner a second after the scene starts, and a
// channel interstitial every 20 s from 20 s on (beside the publisher's own interstitial pacing).
// The polling lives on IvraManager and so keeps running across scene loads until turned off.

#include "engine/scene/component.h"

namespace game {

class BuilderIvraAdShow final : public engine::Component {
    ENGINE_COMPONENT(BuilderIvraAdShow)
public:
    static constexpr float kBannerDelaySeconds = 1.0f;
    static constexpr float kInterFirstSeconds = 20.0f;
    static constexpr float kInterEverySeconds = 20.0f;

protected:
    void OnStart() override;
};

}  // namespace game
