#pragma once
// A button: a press released over it is a click, heard by its click listeners.
//   button->OnClick().Add(this, &UpgradeItem::Upgrade);     // removed by the same pair
//   ListenerHandle h = button->OnClick().Add([&] { ... });  // removed by the handle

#include "engine/events/signal.h"
#include "engine/ui/selectable.h"

namespace engine {

class Button : public Selectable {
    ENGINE_COMPONENT(Button)
public:
    template <class F>
    static void Reflect(F& f) {
        Selectable::Reflect(f);
    }

    Signal<>& OnClick() { return onClick_; }
    void Activate() override { onClick_.Invoke(); }
    void OnPointerUp(const PointerInfo& /*pointer*/, bool inside) override {
        if (inside) Activate();
    }

private:
    Signal<> onClick_;
};

// An on/off switch; a click flips it. The check mark graphic is shown while it is on.
class Toggle : public Selectable {
    ENGINE_COMPONENT(Toggle)
public:
    template <class F>
    static void Reflect(F& f) {
        Selectable::Reflect(f);
        f.Add("_isOn", &Toggle::_isOn, false);
        f.Add("_checkmark", &Toggle::_checkmark).Optional();
    }

    bool IsOn() const { return _isOn; }
    // Notifies the listeners when the state changes.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    Signal<bool>& OnValueChanged() { return onValueChanged_; }

    void Activate() override { SetIsOn(!_isOn); }
    void OnPointerUp(const PointerInfo& /*pointer*/, bool inside) override {
        if (inside) Activate();
    }

protected:
    void OnCreate() override { ShowCheckmark(); }

private:
    void ShowCheckmark();

    bool _isOn;
    Graphic* _checkmark;
    Signal<bool> onValueChanged_;
};

}  // namespace engine
