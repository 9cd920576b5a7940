#pragma once
// The single entry point for analytics events and the holder of the tuning values other
// components read when they start. In this edition an event is one diagnostic line on the
// log's error channel; tuning values keep their built-in defaults.

#include <string_view>

#include "engine/reflect/fields.h"
#include "engine/scene/component.h"
#include "game/core/enums.h"

namespace game {

class AnalyticsManager final : public engine::Component {
    ENGINE_COMPONENT(AnalyticsManager)
public:
    // The live manager: the first one created. When no scene holds one, a manager is created
    // on first use and kept across loads, so tuning values can always be read.
    static AnalyticsManager& Instance();
    static bool HasInstance();

    // Writes "LogEvent====" + the event's name + " " + param.
    static void LogEvent(AnalyticsEnum eventType, std::string_view param);

    // Tuning values. A setter refuses a value outside its range (an error names it) and keeps
    // the previous one: several of them divide or pace other code.
    int IntInterval() const { return _intInterval; }
    void SetIntInterval(int seconds);
    float ConstructionPartsMultiplier() const { return _constructionPartsMultiplier; }
    void SetConstructionPartsMultiplier(float value);
    bool GlobalMapOnFirstLevel() const { return _globalMapOnFirstLevel; }
    void SetGlobalMapOnFirstLevel(bool value) { _globalMapOnFirstLevel = value; }
    int PartCost() const { return _partCost; }
    void SetPartCost(int value);
    int BonusCount() const { return _bonusCount; }
    void SetBonusCount(int value);
    float BonusTime() const { return _bonusTime; }
    void SetBonusTime(float seconds);
    float StartSpeed() const { return _startSpeed; }
    void SetStartSpeed(float value);
    int SellTime() const { return _sellTime; }
    void SetSellTime(int seconds);
    int SpeedTime() const { return _speedTime; }
    void SetSpeedTime(int seconds);
    int ConveerTime() const { return _conveerTime; }
    void SetConveerTime(int seconds);
    int BotsTime() const { return _botsTime; }
    void SetBotsTime(int seconds);
    int CartTime() const { return _cartTime; }
    void SetCartTime(int seconds);
    int PromoTime() const { return _promoTime; }
    void SetPromoTime(int seconds);
    int PromoInterval() const { return _promoInterval; }
    void SetPromoInterval(int seconds);
    bool PromoOnce() const { return _promoOnce; }
    void SetPromoOnce(bool value) { _promoOnce = value; }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    bool IsInstance() const;

    int _intInterval = 60;
    float _constructionPartsMultiplier = 1.0f;
    bool _globalMapOnFirstLevel = true;
    int _partCost = 10;
    int _bonusCount = 25;
    float _bonusTime = 1.5f;
    float _startSpeed = 4.0f;
    int _sellTime = 60;
    int _speedTime = 180;
    int _conveerTime = 180;
    int _botsTime = 120;
    int _cartTime = 120;
    int _promoTime = 10;
    int _promoInterval = 60;
    bool _promoOnce = true;
};

}  // namespace game
