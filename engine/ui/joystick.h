#pragma once
// A fixed on-screen joystick. Its base stays where it was placed; while a finger holds it, the
// handle follows the finger up to `_handleRange` base radii from the centre, and the axes read
// the finger's offset in base radii, limited to length 1. Without a finger the WASD and arrow
// keys and the gamepad's left stick drive it (and an input script's stick, which overrides
// both). `Horizontal` and `Vertical` are in [-1, 1]; a snapped axis reads -1, 0 or 1 (eight
// directions when both snap). A joystick that is not active and enabled reads 0.

#include "engine/reflect/fields.h"
#include "engine/ui/widget.h"

namespace engine {

class UiRect;

enum class JoystickAxes { Both, Horizontal, Vertical };

template <>
struct EnumTraits<JoystickAxes> {
    static constexpr std::string_view kName = "JoystickAxes";
    static constexpr EnumEntry<JoystickAxes> kEntries[] = {{JoystickAxes::Both, "Both"},
                                                           {JoystickAxes::Horizontal, "Horizontal"},
                                                           {JoystickAxes::Vertical, "Vertical"}};
};

class Joystick : public UiWidget {
    ENGINE_COMPONENT(Joystick)
public:
    template <class F>
    static void Reflect(F& f) {
        f.Add("_handleRange", &Joystick::_handleRange, 1.0f);
        f.Add("_deadZone", &Joystick::_deadZone, 0.0f);
        f.Add("_axes", &Joystick::_axes, JoystickAxes::Both);
        f.Add("_snapX", &Joystick::_snapX, false);
        f.Add("_snapY", &Joystick::_snapY, false);
        f.Add("_handle", &Joystick::_handle).Optional();
        f.Add("_keyboard", &Joystick::_keyboard, true);
        f.Add("_gamepad", &Joystick::_gamepad, true);
    }

    float Horizontal() const;
    float Vertical() const;
    Vec2 Direction() const { return {Horizontal(), Vertical()}; }
    bool SnapX() const { return _snapX; }
    bool SnapY() const { return _snapY; }
    void SetSnap(bool x, bool y) {
        _snapX = x;
        _snapY = y;
    }
    float HandleRange() const { return _handleRange; }
    void SetHandleRange(float range) { _handleRange = std::max(0.0f, range); }
    bool IsHeld() const { return held_; }

    bool FollowsDrags() const override { return true; }
    void OnPointerDown(const PointerInfo& pointer) override;
    void OnPointerDrag(const PointerInfo& pointer) override { Follow(pointer.position); }
    void OnPointerUp(const PointerInfo& pointer, bool inside) override;
    void OnPointerCancel() override { Release(); }

protected:
    void OnLateUpdate() override;
    void OnDisable() override;

private:
    // The unsnapped value, from the finger or the devices.
    Vec2 Value() const;
    Vec2 Shape(Vec2 v) const;
    void Follow(Vec2 pixel);
    void Release();

    float _handleRange;
    float _deadZone;
    JoystickAxes _axes;
    bool _snapX;
    bool _snapY;
    UiRect* _handle;
    bool _keyboard;
    bool _gamepad;
    bool held_ = false;
    Vec2 finger_;
};

}  // namespace engine
