#pragma once
// The start-up screens' progress bar. Each screen owns a share of the way to the game (the
// login screen from 0 to about a half, the loader the rest) and does not know how long its wait
// lasts (a login, the connectivity check), so the bar starts at its share's start and closes in
// on its end, halving the distance left every `_halfTime` seconds of real time: it always moves,
// and it never claims the game is ready before the next screen takes over.

#include "engine/reflect/check_report.h"
#include "engine/reflect/fields.h"
#include "engine/scene/component.h"

namespace engine {
class Image;
}

namespace game {

class StartupProgress final : public engine::Component {
    ENGINE_COMPONENT(StartupProgress)
public:
    template <class F>
    static void Reflect(F& f) {
        f.Add("_fill", &StartupProgress::_fill);
        f.Add("_from", &StartupProgress::_from, 0.0f);
        f.Add("_to", &StartupProgress::_to, 1.0f);
        f.Add("_halfTime", &StartupProgress::_halfTime, 0.5f);
        f.Check(&StartupProgress::CheckShare);
    }

    // How full the bar is after `seconds` on this screen.
    float AmountAfter(float seconds) const;

protected:
    void CheckShare(engine::CheckReport& report) const;
    void OnEnable() override;
    void OnUpdate() override;

private:
    engine::Image* _fill = nullptr;
    float _from = 0;
    float _to = 1;
    float _halfTime = 0.5f;
    float shownFor_ = 0;
};

}  // namespace game
