#pragma once
// Drop-in advertising of the channel partner: put one on a screen's object and the screen
// carries the advertisement while it is enabled.
// - IvraBannerAdsBase: the banner while enabled; optionally an interstitial after `timer`
//   seconds on opening or closing, and the large native ad on closing.
// - IvraBigNativeAdsBase: the large native ad while enabled (hiding it brings the banner back);
//   optionally interstitials as above and the banner of `bannerCode` on closing.
// - IvraInterAdsBase: an interstitial when enabled, at once or after `delayTimer` seconds.

#include <string>

#include "engine/reflect/fields.h"
#include "engine/scene/component.h"

namespace game {

class IvraBannerAdsBase : public engine::Component {
    ENGINE_COMPONENT(IvraBannerAdsBase)
public:
    template <class F>
    static void Reflect(F& f) {
        f.Add("bannerCode", &IvraBannerAdsBase::bannerCode, std::string("0"));
        f.Add("openNeedShowInter", &IvraBannerAdsBase::openNeedShowInter, false);
        f.Add("closeNeedShowInter", &IvraBannerAdsBase::closeNeedShowInter, false);
        f.Add("timer", &IvraBannerAdsBase::timer, 0.0f);
        f.Add("closeNeedShowBigNative", &IvraBannerAdsBase::closeNeedShowBigNative, false);
    }

    std::string bannerCode = "0";
    bool openNeedShowInter = false;
    bool closeNeedShowInter = false;
    float timer = 0;
    bool closeNeedShowBigNative = false;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

class IvraBigNativeAdsBase : public engine::Component {
    ENGINE_COMPONENT(IvraBigNativeAdsBase)
public:
    template <class F>
    static void Reflect(F& f) {
        f.Add("openNeedShowInter", &IvraBigNativeAdsBase::openNeedShowInter, false);
        f.Add("closeNeedShowInter", &IvraBigNativeAdsBase::closeNeedShowInter, false);
        f.Add("timer", &IvraBigNativeAdsBase::timer, 0.0f);
        f.Add("closeNeedShowBanner", &IvraBigNativeAdsBase::closeNeedShowBanner, false);
        f.Add("bannerCode", &IvraBigNativeAdsBase::bannerCode, std::string("0"));
    }

    bool openNeedShowInter = false;
    bool closeNeedShowInter = false;
    float timer = 0;
    bool closeNeedShowBanner = false;
    std::string bannerCode = "0";

protected:
    void OnEnable() override;
    void OnDisable() override;
};

class IvraInterAdsBase : public engine::Component {
    ENGINE_COMPONENT(IvraInterAdsBase)
public:
    template <class F>
    static void Reflect(F& f) {
        f.Add("needDelayShowInter", &IvraInterAdsBase::needDelayShowInter, false);
        f.Add("delayTimer", &IvraInterAdsBase::delayTimer, 0.0f);
    }

    bool needDelayShowInter = false;
    float delayTimer = 0;

protected:
    void OnEnable() override;
};

}  // namespace game
