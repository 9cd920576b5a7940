/*
 * Draws the music, sound and vibration switches and flips their settings on a click. The shared
 * SettingsSwitch code handles sprite, colour and knob, while each button supplies IsOn and Flip
 * for its own setting. The first drawing waits until the settings manager has announced its
 * values.
 */
#include "game/ui/settings_switch.h"

#include "engine/reflect/component_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_tweens.h"
#include "game/ui/settings_manager.h"

namespace game {

ENGINE_REGISTER_COMPONENT(MusicButton)
ENGINE_REGISTER_COMPONENT(SoundButton)
ENGINE_REGISTER_COMPONENT(HapticButton)

// A switch made after the settings were announced would otherwise show the wrong state until
// clicked.
void SettingsSwitch::OnCreate() {
    if (_settingsManager->IsLoaded())
        InitSprite();
    else
        _settingsManager->SettingsUpdatedAction().Add(this, &SettingsSwitch::InitSprite);
}

void SettingsSwitch::OnDestroy() {
    _settingsManager->SettingsUpdatedAction().Remove(this, &SettingsSwitch::InitSprite);
}

void SettingsSwitch::OnEnable() {
    _button->OnClick().Add(this, &SettingsSwitch::OnClick);
}

void SettingsSwitch::OnDisable() {
    _button->OnClick().Remove(this, &SettingsSwitch::OnClick);
}

void SettingsSwitch::InitSprite() {
    // Listens once only: Flip raises the same signal, and hearing it would snap the knob over on
    // each click instead of letting it slide.
    _settingsManager->SettingsUpdatedAction().Remove(this, &SettingsSwitch::InitSprite);
    const bool on = IsOn();
    ShowSprite(on);
    engine::tween::Kill(*_circle);
    // The knob is placed at once, right of centre for on and at the mirrored spot for off.
    _circle->SetAnchoredPosition({on ? kKnobX : -kKnobX, 0});
}

void SettingsSwitch::OnClick() {
    const bool on = Flip();
    ShowSprite(on);
    // On a quick second click the earlier slide stops, and the knob turns back from where it is.
    engine::tween::Kill(*_circle);
    engine::tween::AnchorMoveX(*_circle, on ? kKnobX : -kKnobX, kSlideSeconds);
}

void SettingsSwitch::ShowSprite(bool on) {
    _image->SetSprite(on ? _enableSprite : _disableSprite);
    _image->SetColor(on ? _enableColor : _disableColor);
}

bool MusicButton::IsOn() const {
    return _settingsManager->IsMusicOn();
}
bool MusicButton::Flip() {
    return _settingsManager->MusicSetEnable();
}

bool SoundButton::IsOn() const {
    return _settingsManager->IsSoundOn();
}
bool SoundButton::Flip() {
    return _settingsManager->SoundSetEnable();
}

bool HapticButton::IsOn() const {
    return _settingsManager->IsVibrationOn();
}
bool HapticButton::Flip() {
    return _settingsManager->VibrationSetEnable();
}

}  // namespace game
