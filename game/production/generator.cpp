/*
 * Runs a countdown that lends its conveyor one speed step and, when time is up, offers a refuel in
 * its place. A run begins in Run, reached from SetProgress or the refuel button, and is carried by
 * the Countdown routine, which shows and saves the seconds left and ends in StopGenerator.
 * _running says whether the step is held and _secondsLeft how much remains; both outlive the
 * routine, so a hidden generator can pick its run up again. SetId has to come before a run, as
 * saves and broadcasts are keyed by its two ids.
 */
#include "game/production/generator.h"

#include <fmt/format.h>

#include "engine/particles/particle_system.h"
#include "engine/reflect/component_registry.h"
#include "engine/scene/node.h"
#include "engine/storage/storage_transaction.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/core/bus.h"
#include "game/core/data_controller.h"
#include "game/core/messages_keys.h"
#include "game/economy/money_text.h"
#include "game/economy/wallet.h"
#include "game/production/conveer.h"

namespace game {

ENGINE_REGISTER_COMPONENT(Generator)

Conveer* Generator::Target() {
    if (!_conveer)
        _conveer = _conveerNode ? _conveerNode->GetComponent<Conveer>()
                                : GetNode().GetComponentInParent<Conveer>();
    return _conveer;
}

void Generator::OnCreate() {
    if (_timerText) _timerObject = _timerText->GetNode().Parent();
}

void Generator::OnStart() {
    if (_costText) _costText->SetText(MoneyText(_refuelCost));
    CheckForAvailability();
}

void Generator::OnEnable() {
    CheckForAvailability();
    Bus().AddListener(MessagesKeys::ON_CURRENCY_CHANGED, this, &Generator::CheckForAvailability);
    if (_refuelButton) _refuelButton->OnClick().Add(this, &Generator::Refuel);
    // A stopped generator keeps the offer as it was, so being enabled does not by itself make it
    // offer fuel.
    ShowRefuelOffer(!_running && IsRefuelOffered());
    // Hidden while running (its routine ended), it goes on from where it was.
    if (_running) _changingValueCor = StartRoutine(Countdown());
}

void Generator::OnDisable() {
    Bus().RemoveListener(MessagesKeys::ON_CURRENCY_CHANGED, this, &Generator::CheckForAvailability);
    if (_refuelButton) _refuelButton->OnClick().Remove(this, &Generator::Refuel);
}

std::string Generator::RefuelButtonPath() const {
    return _refuelButton ? _refuelButton->GetNode().Path() : std::string();
}

bool Generator::IsRefuelOffered() const {
    return _refuelObject && _refuelObject->ActiveSelf();
}

void Generator::SetId(int conveerId, int generatorId) {
    _conveerId = conveerId;
    _generatorId = generatorId;
}

void Generator::CheckForAvailability() {
    if (_refuelButton) _refuelButton->SetInteractable(Wallet::CanAfford(_refuelCost));
}

void Generator::SetTimerValue(int seconds) {
    SetTimerValue(seconds / 60, seconds % 60);
}

// Pads the seconds to two digits: 65 seconds arrive here as 1 and 5 and show as 1:05.
void Generator::SetTimerValue(int minutes, int seconds) {
    if (!_timerText) return;
    _timerText->SetText(seconds > 9 ? fmt::format("{}:{}", minutes, seconds)
                                    : fmt::format("{}:0{}", minutes, seconds));
}

void Generator::SetProgress(int value) {
    // kFullRun is -1, so it must become _time before the test for zero or less, which would stop
    // the generator.
    if (value == kFullRun) value = _time;
    StopRoutine(_changingValueCor);
    SetTimerValue(std::max(value, 0));
    if (value <= 0) {
        // A generator restored with nothing left holds no step; it only offers its refuel.
        if (!_running) Run(0);
        // Gives back the step Run(0) has just taken; as _running is set by then, GENERATOR_RAN_OUT
        // goes out here too.
        StopGenerator();
        return;
    }
    Run(value);
}

void Generator::Run(int seconds) {
    if (!_running)
        if (Conveer* conveer = Target()) conveer->Upgrade();
    _running = true;
    _secondsLeft = seconds;
    if (seconds <= 0) return;
    if (_smoke) _smoke->Play();
    ShowRefuelOffer(false);
    StopRoutine(_changingValueCor);
    // While inactive it holds its step and seconds without a routine; OnEnable starts one.
    if (GetNode().ActiveInHierarchy()) _changingValueCor = StartRoutine(Countdown());
}

// From 2 it saves 2 and 1 a second apart, shows 0:00 for one more second, then saves 0 and stops.
// Until that last save a restart still finds 1 stored.
engine::Routine Generator::Countdown() {
    while (_secondsLeft > 0) {
        SetTimerValue(_secondsLeft);
        DataController::SaveGeneratorProgress(_conveerId, _generatorId, _secondsLeft);
        co_await engine::WaitSeconds{1.0f};
        --_secondsLeft;
    }
    SetTimerValue(0);
    co_await engine::WaitSeconds{1.0f};
    SetTimerValue(0);
    DataController::SaveGeneratorProgress(_conveerId, _generatorId, 0);
    StopGenerator();
}

void Generator::StopGenerator() {
    StopRoutine(_changingValueCor);
    if (_smoke) _smoke->Stop();
    // Read before _running is cleared; a second call finds it false and neither downgrades nor
    // broadcasts again.
    const bool ranOut = _running;
    if (_running)
        if (Conveer* conveer = Target()) conveer->Downgrade();
    _running = false;
    _secondsLeft = 0;
    ShowRefuelOffer(true);
    if (_warningObject) {
        // The punch loops without end, so the earlier one is killed and its leftover scale reset
        // before a new one starts.
        engine::tween::Kill(*_warningObject);
        _warningObject->SetLocalScale(engine::Vec3::One());
        engine::tween::PunchScale(*_warningObject, engine::Vec3::One() * 0.1f, 0.5f, 1, 5)
            .SetLoops(-1);
    }
    if (ranOut) Bus().Broadcast(MessagesKeys::GENERATOR_RAN_OUT, _conveerId, _generatorId);
}

void Generator::Refuel() {
    engine::StorageTransaction purchase;
    if (_running || !Wallet::TrySpend(_refuelCost)) return;
    SetTimerValue(_time);
    Run(_time);
    Bus().Broadcast(MessagesKeys::GENERATOR_REFUELLED, _conveerId, _generatorId);
}

void Generator::ResetGenerator() {
    StopRoutine(_changingValueCor);
    if (_smoke) _smoke->Stop();
    _running = false;
    _secondsLeft = 0;
    ShowRefuelOffer(false);
}

void Generator::ShowRefuelOffer(bool show) {
    if (_refuelObject) _refuelObject->SetActive(show);
    if (_timerObject) _timerObject->SetActive(!show);
    if (_warningObject) {
        if (!show) engine::tween::Kill(*_warningObject);
        _warningObject->SetActive(show);
    }
}

}  // namespace game
