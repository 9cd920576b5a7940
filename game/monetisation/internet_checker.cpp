/*
 * Polls a replaceable connectivity probe and shows or hides the overlay to match. OnUpdate
 * accumulates unscaled time and starts a check once the cool-down has passed and no earlier check
 * is running.
 */
#include "game/monetisation/internet_checker.h"

#include "engine/reflect/component_registry.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/time.h"
#include "engine/scene/scene.h"
#include "game/monetisation/internet_popup_canvas.h"

namespace game {
namespace {

// A function-local static is built on first use, so SetProbe works even during static
// initialisation.
InternetChecker::Probe& CurrentProbe() {
    static InternetChecker::Probe probe;
    return probe;
}

}  // namespace

ENGINE_REGISTER_COMPONENT(InternetChecker)

void InternetChecker::SetProbe(Probe probe) {
    CurrentProbe() = std::move(probe);
}

bool InternetChecker::CheckRunning() const {
    return _check && GetScene().GetEngine().Routines().IsRunning(_check);
}

bool InternetChecker::isRequareInternetCheckRequest() const {
    return !CheckRunning() && counter >= coldownTime;
}

void InternetChecker::OnCreate() {
    StartCheck();
}

void InternetChecker::OnUpdate() {
    counter += engine::Time::UnscaledDeltaTime();
    if (isRequareInternetCheckRequest()) {
        StartCheck();
        // Time restarts from zero rather than carrying the excess: at 5.2 with a cool-down of 5,
        // the extra 0.2 is dropped.
        counter = 0;
    }
}

void InternetChecker::StartCheck() {
    _check = StartRoutine(CheckInternetConnection());
}

engine::Routine InternetChecker::CheckInternetConnection() {
    const Probe& probe = CurrentProbe();
    // With no probe installed the connection counts as available.
    _isInternetAvilable = probe ? probe() : true;
    if (_canvas) {
        if (_isInternetAvilable)
            _canvas->HidePopup();
        else
            _canvas->ShowPopup();
    }
    co_await engine::NextFrame{};
    _check = {};
}

}  // namespace game
