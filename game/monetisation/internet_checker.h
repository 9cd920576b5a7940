#pragma once
// The connectivity gate. A check runs when the checker is created and again whenever the
// cool-down has passed in unscaled time; a check takes one frame. While a check finds no
// connection the no-connection overlay is shown.
//
// This edition needs no network: the probe reports a connection. A platform that does need
// one installs its own probe with SetProbe.

#include <functional>

#include "engine/reflect/fields.h"
#include "engine/runtime/routine.h"
#include "engine/scene/component.h"

namespace game {

class InternetPopupCanvas;

class InternetChecker final : public engine::Component {
    ENGINE_COMPONENT(InternetChecker)
public:
    template <class F>
    static void Reflect(F& f) {
        f.Add("_canvas", &InternetChecker::_canvas).Optional();
        f.Add("coldownTime", &InternetChecker::coldownTime, 5.0f);
    }

    using Probe = std::function<bool()>;
    // An empty probe restores the built-in one.
    static void SetProbe(Probe probe);

    bool IsInternetAvilable() const { return _isInternetAvilable; }
    // No check is running and the cool-down has passed.
    bool isRequareInternetCheckRequest() const;

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    void StartCheck();
    engine::Routine CheckInternetConnection();
    bool CheckRunning() const;

    InternetPopupCanvas* _canvas = nullptr;
    float coldownTime = 5.0f;
    float counter = 0;
    engine::RoutineHandle _check;
    bool _isInternetAvilable = false;
};

}  // namespace game
