#pragma once
// The cart's remaining time: a countdown widget that slides in when the cart is taken and
// out when its time is over (or the cart goes).

#include "engine/reflect/fields.h"
#include "engine/scene/component.h"

namespace engine {
class UiRect;
}

namespace game {

class Timer;

class CartTimer final : public engine::Component {
    ENGINE_COMPONENT(CartTimer)
public:
    template <class F>
    static void Reflect(F& f) {
        f.Add("_timer", &CartTimer::_timer);
        f.Add("_timerRect", &CartTimer::_timerRect);
    }

    static constexpr float kShownX = 0;
    static constexpr float kHiddenX = 150;

    bool IsShown() const { return _shown; }
    void ShowTimer(int time);
    void HideTimer();

protected:
    void OnCreate() override;

private:
    Timer* _timer = nullptr;
    engine::UiRect* _timerRect = nullptr;
    bool _shown = false;
};

}  // namespace game
