#pragma once
// The player's devices as plain state: keyboard, mouse and touch pointers, a gamepad stick, and
// a stick value an input script can impose. The platform layer feeds SDL events between frames;
// tests and scripts feed the same calls. What was pressed or released "this frame" stays
// visible until the end of the frame; presses, releases, keys and text fed during a frame (by a
// script, say) count for the next one, so that every component sees them. Headless runs have no
// devices: nothing is fed unless a test or a script does it.

#include <bitset>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/math.h"
#include "engine/input/keys.h"
#include "engine/runtime/service.h"

namespace engine {

// One finger or the mouse's left button. Ids: 0 is the mouse, touches count up from 1.
struct Pointer {
    int id = 0;
    Vec2 position;       // pixels from the top-left corner of the screen
    Vec2 pressPosition;  // where it went down
    bool held = false;
    bool pressedThisFrame = false;
    bool releasedThisFrame = false;
};

// Pointer changes of this frame, in the order they happened.
struct PointerEvent {
    enum class Kind { Press, Move, Release };
    Kind kind;
    int id;
    Vec2 position;
};

// Text typed this frame, for focused input fields.
struct TextEdit {
    enum class Kind { Insert, Backspace, Submit };
    Kind kind;
    std::string text;  // for Insert: UTF-8
};

class Input final : public Service {
public:
    static constexpr int kMouse = 0;

    // The input of the current engine.
    static Input& Current();

    int Order() const override { return -100; }
    // Ends this frame's presses, releases, typed text and wheel motion.
    void EndFrame() override;

    // Keyboard
    bool GetKey(Key key) const { return held_[Index(key)]; }
    bool GetKeyDown(Key key) const { return down_[Index(key)]; }
    bool GetKeyUp(Key key) const { return up_[Index(key)]; }
    // Escape, or the phone's back key, went down this frame.
    bool BackPressed() const { return GetKeyDown(Key::Escape) || GetKeyDown(Key::Back); }
    const std::vector<TextEdit>& TextEdits() const { return textEdits_; }

    // Pointers held now or released this frame.
    const std::vector<Pointer>& Pointers() const { return pointers_; }
    const std::vector<PointerEvent>& PointerEvents() const { return events_; }
    const Pointer* FindPointer(int id) const;
    // The primary pointer: the mouse if its button is involved, else the oldest touch.
    const Pointer* Primary() const;
    bool PointerPressedThisFrame() const;
    bool PointerReleasedThisFrame() const;
    bool PointerHeld() const;
    // The primary pointer's position, or where the mouse last hovered.
    Vec2 PointerPosition() const;
    // Wheel motion this frame; positive scrolls up.
    float ScrollDelta() const { return scroll_; }

    // Gamepad: the left stick, x to the right and y up, each in [-1, 1].
    bool HasGamepad() const { return gamepad_; }
    Vec2 GamepadStick() const { return gamepad_ ? stick_ : Vec2{}; }
    // A stick value imposed by an input script; it overrides the devices while set.
    const std::optional<Vec2>& ScriptedStick() const { return scriptedStick_; }

    // Feeding
    void PressPointer(int id, Vec2 pixel);
    void MovePointer(int id, Vec2 pixel);
    void ReleasePointer(int id, Vec2 pixel);
    void SetKey(Key key, bool down);
    void AddTextEdit(TextEdit edit);
    void Scroll(float delta);
    void SetGamepadConnected(bool connected);
    void SetGamepadStick(Vec2 stick);
    void SetScriptedStick(std::optional<Vec2> stick);

private:
    static std::size_t Index(Key key) { return static_cast<std::size_t>(key); }
    Pointer* Find(int id);
    // Runs a change now between frames, or at the end of the current frame.
    void Feed(std::function<void()> change);
    void ApplyPress(int id, Vec2 pixel);
    void ApplyMove(int id, Vec2 pixel);
    void ApplyRelease(int id, Vec2 pixel);
    void ApplyKey(Key key, bool down);

    static constexpr std::size_t kKeys = static_cast<std::size_t>(Key::Count);
    std::bitset<kKeys> held_, down_, up_;
    std::vector<TextEdit> textEdits_;
    std::vector<Pointer> pointers_;  // in the order they went down
    std::vector<PointerEvent> events_;
    Vec2 hover_;
    float scroll_ = 0;
    bool gamepad_ = false;
    Vec2 stick_;
    std::optional<Vec2> scriptedStick_;
    std::vector<std::function<void()>> deferred_;
};

}  // namespace engine
