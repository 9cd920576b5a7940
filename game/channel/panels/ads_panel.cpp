/*
 * Wires the test buttons to SDKManager when the component starts. The flag buttons log the answer
 * that the call returns, while the reward button gets its result later through the OnRewardVideo
 * slot. The handlers capture nothing, so none of them reads this component.
 */
#include "game/channel/panels/ads_panel.h"

#include "engine/base/log.h"
#include "engine/reflect/component_registry.h"
#include "engine/ui/button.h"
#include "game/channel/sdk_callback.h"
#include "game/channel/sdk_manager.h"

namespace game {

ENGINE_REGISTER_COMPONENT(AdsPanel)

void AdsPanel::OnStart() {
    // The explicit reference return matters: a deduced type would be a copy of the signal, and
    // handlers would be added to that copy.
    const auto clicks = [](engine::Button* b) -> engine::Signal<>& { return b->OnClick(); };
    clicks(ShowBannerAD).Add([] { SDKManager::Instance().ShowBanner("0"); });
    clicks(HideBannerAD).Add([] { SDKManager::Instance().HidenBanner(); });
    clicks(GetInterFlag).Add([] {
        engine::log::Debug("{}", SDKManager::Instance().IsInterFlag() ? "True" : "False");
    });
    clicks(ShowInterAD).Add([] { SDKManager::Instance().ShowInters(); });
    clicks(GetRewardADFlag).Add([] {
        engine::log::Debug("{}", SDKManager::Instance().IsVideoFlag() ? "True" : "False");
    });
    clicks(ShowRewardAD).Add([] {
        SDKCallBack::Instance().OnRewardVideo = [](const std::string& code) {
            engine::log::Debug("{}", code == "1" ? "激励视频播放成功" : "激励视频播放失败");
        };
        SDKManager::Instance().ShowReward();
    });
    // The facade has no query for this flag, so the bridge behind it is asked.
    clicks(GetBigNativeAD).Add([] {
        engine::log::Debug("{}",
                           SDKManager::Instance().Bridge().getBigNativeFlag() ? "True" : "False");
    });
    clicks(ShowBigNativeAD).Add([] { SDKManager::Instance().ShowBigNative(); });
}

}  // namespace game
