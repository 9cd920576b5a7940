#pragma once
// Decides when interstitials are requested: one every `_interval` seconds of game time
// (placement "Every" + interval + "sec"), and one after a sale ("Sell") unless an interstitial
// came less than `_sellInterval` seconds ago. Each request restarts the other's timer; requests
// the ad manager cannot serve still count as shown.

#include "engine/reflect/fields.h"
#include "engine/runtime/routine.h"
#include "engine/scene/component.h"

namespace game {

class InterstitialsController final : public engine::Component {
    ENGINE_COMPONENT(InterstitialsController)
public:
    template <class F>
    static void Reflect(F& f) {
        f.Add("_interval", &InterstitialsController::_interval, 60);
        f.Add("_sellInterval", &InterstitialsController::_sellInterval, 30);
    }

    // On SHOW_SELL_INTER: a "Sell" interstitial unless the sale lock is running.
    void ShowSellInterIfCan();
    // On RESET_INTERS_INTERVALS: the next periodic interstitial is a full interval away and a
    // sale cannot trigger one for `_sellInterval` seconds.
    void ResetIntervals();

    int Interval() const { return _interval; }
    // Seconds left in the sale lock; 0: a sale may trigger an interstitial.
    int SellInterTime() const { return _sellInterTime; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;

private:
    engine::Routine ShowIntersWithInteral(float interval);
    engine::Routine CountDown(int time);
    void RestartPeriodic();
    void RestartCountDown();

    int _interval = 60;
    int _sellInterval = 30;
    engine::RoutineHandle _intervalCor;
    engine::RoutineHandle _countDownCor;
    int _sellInterTime = 0;
};

}  // namespace game
