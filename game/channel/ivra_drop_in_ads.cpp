/*
 * Turns the enabling and disabling of a scene object into calls on the shared IvraManager, which
 * applies the rules between ad kinds. The components keep only their reflected settings; the
 * delays run on the manager, so an interstitial asked for while closing still appears after the
 * component is disabled.
 */
#include "game/channel/ivra_drop_in_ads.h"

#include "engine/reflect/component_registry.h"
#include "game/channel/ivra_manager.h"

namespace game {

ENGINE_REGISTER_COMPONENT(IvraBannerAdsBase)
ENGINE_REGISTER_COMPONENT(IvraBigNativeAdsBase)
ENGINE_REGISTER_COMPONENT(IvraInterAdsBase)

void IvraBannerAdsBase::OnEnable() {
    IvraManager& ivra = IvraManager::Instance();
    ivra.ShowBanner(bannerCode);
    if (openNeedShowInter) ivra.ShowInter(timer);
}

void IvraBannerAdsBase::OnDisable() {
    IvraManager& ivra = IvraManager::Instance();
    ivra.HideBanner();
    if (closeNeedShowBigNative) ivra.ShowBigNative();
    if (closeNeedShowInter) ivra.ShowInter(timer);
}

void IvraBigNativeAdsBase::OnEnable() {
    IvraManager& ivra = IvraManager::Instance();
    ivra.ShowBigNative();
    if (openNeedShowInter) ivra.ShowInter(timer);
}

void IvraBigNativeAdsBase::OnDisable() {
    IvraManager& ivra = IvraManager::Instance();
    ivra.HideBigNative();
    // Must follow HideBigNative, which itself shows banner "0"; asked for earlier, bannerCode
    // would be replaced by that one.
    if (closeNeedShowBanner) ivra.ShowBanner(bannerCode);
    if (closeNeedShowInter) ivra.ShowInter(timer);
}

void IvraInterAdsBase::OnEnable() {
    IvraManager& ivra = IvraManager::Instance();
    if (needDelayShowInter)
        ivra.ShowInter(delayTimer);
    else
        ivra.ShowInter();
}

}  // namespace game
