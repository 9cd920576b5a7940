/*
 * Declares the button references that OnStart turns into click handlers. Reflect lists each one
 * under the same text as its field name. OnStart uses the pointers without a null test, so all of
 * them must be set before the component starts.
 */
#pragma once
// The channel test screen's advertising tab: every button calls the SDK facade directly, to
// try the channel's advertisements on a device.

#include "engine/reflect/fields.h"
#include "engine/scene/component.h"

namespace engine {
class Button;
}

namespace game {

class AdsPanel final : public engine::Component {
    ENGINE_COMPONENT(AdsPanel)
public:
    // A new button needs three matching pieces: the field, its entry here and a handler in
    // OnStart.
    template <class F>
    static void Reflect(F& f) {
        f.Add("ShowBannerAD", &AdsPanel::ShowBannerAD);
        f.Add("HideBannerAD", &AdsPanel::HideBannerAD);
        f.Add("GetInterFlag", &AdsPanel::GetInterFlag);
        f.Add("ShowInterAD", &AdsPanel::ShowInterAD);
        f.Add("GetRewardADFlag", &AdsPanel::GetRewardADFlag);
        f.Add("ShowRewardAD", &AdsPanel::ShowRewardAD);
        f.Add("GetBigNativeAD", &AdsPanel::GetBigNativeAD);
        f.Add("ShowBigNativeAD", &AdsPanel::ShowBigNativeAD);
    }

    engine::Button* ShowBannerAD = nullptr;
    engine::Button* HideBannerAD = nullptr;
    engine::Button* GetInterFlag = nullptr;
    engine::Button* ShowInterAD = nullptr;
    engine::Button* GetRewardADFlag = nullptr;
    engine::Button* ShowRewardAD = nullptr;
    engine::Button* GetBigNativeAD = nullptr;
    engine::Button* ShowBigNativeAD = nullptr;

protected:
    void OnStart() override;
};

}  // namespace game
