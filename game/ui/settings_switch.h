#pragma once
// The on/off switches of the settings pop-up: a track whose sprite and tint show the state, and
// a knob at x = +25 (on) or -25 (off). The switch shows the stored state as soon as the
// settings are loaded (at once if they already are); a click flips the setting, swaps the
// track's look and slides the knob over 0.1 s. MusicButton, SoundButton and HapticButton
// differ only in the setting they switch.

#include <string>

#include "engine/base/math.h"
#include "engine/reflect/fields.h"
#include "engine/scene/component.h"

namespace engine {
class Button;
class Image;
class UiRect;
}  // namespace engine

namespace game {

class SettingsManager;

class SettingsSwitch : public engine::Component {
public:
    template <class F>
    static void Reflect(F& f) {
        // Texture names of the track; empty draws it in plain colour.
        f.Add("_enableSprite", &SettingsSwitch::_enableSprite);
        f.Add("_disableSprite", &SettingsSwitch::_disableSprite);
        f.Add("_enableColor", &SettingsSwitch::_enableColor, engine::Color::White());
        f.Add("_disableColor", &SettingsSwitch::_disableColor, engine::Color::White());
        f.Add("_button", &SettingsSwitch::_button);
        f.Add("_image", &SettingsSwitch::_image);
        f.Add("_circle", &SettingsSwitch::_circle);
        f.Add("_settingsManager", &SettingsSwitch::_settingsManager);
    }

    static constexpr float kKnobX = 25.0f;
    static constexpr float kSlideSeconds = 0.1f;

    void InitSprite();
    void OnClick();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    virtual bool IsOn() const = 0;
    // Flips the setting; returns its new value.
    virtual bool Flip() = 0;

    SettingsManager* _settingsManager = nullptr;

private:
    void ShowSprite(bool on);

    std::string _enableSprite;
    std::string _disableSprite;
    engine::Color _enableColor;
    engine::Color _disableColor;
    engine::Button* _button = nullptr;
    engine::Image* _image = nullptr;
    engine::UiRect* _circle = nullptr;
};

class MusicButton final : public SettingsSwitch {
    ENGINE_COMPONENT(MusicButton)
protected:
    bool IsOn() const override;
    bool Flip() override;
};

class SoundButton final : public SettingsSwitch {
    ENGINE_COMPONENT(SoundButton)
protected:
    bool IsOn() const override;
    bool Flip() override;
};

class HapticButton final : public SettingsSwitch {
    ENGINE_COMPONENT(HapticButton)
protected:
    bool IsOn() const override;
    bool Flip() override;
};

}  // namespace game
