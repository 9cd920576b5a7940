/*
 * Starts the scene's channel advertising through the shared IvraManager: one delayed banner, and
 * an interstitial poll this component never turns off.
 */
#include "game/channel/builder_ivra_ad_show.h"

#include "engine/reflect/component_registry.h"
#include "game/channel/ivra_manager.h"

namespace game {

ENGINE_REGISTER_COMPONENT(BuilderIvraAdShow)

void BuilderIvraAdShow::OnStart() {
    Invoke(kBannerDelaySeconds, [] { IvraManager::Instance().ShowBanner(); });
    IvraManager::Instance().TurnPollInter(true, kInterFirstSeconds, kInterEverySeconds);
}

}  // namespace game
