/*
 * Translates SDL events into calls on the current engine's Input and plays rumble on the open
 * gamepad. HandleEvent is the entry point: it looks for gamepads once video is running, then
 * converts key codes, window positions, finger ids and axis values to the forms Input expects. One
 * gamepad is open at a time, and it is shared between the event handling and RumbleGamepad. The
 * gamepad and the finger table are globals, so they outlast any single engine.
 */
#include "engine/input/sdl_input.h"

#include <SDL.h>

#include <algorithm>
#include <map>
#include <optional>

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/runtime/engine.h"

namespace engine::sdl {
namespace {

// Null while no gamepad is open; it is opened by OpenPad and closed when its removal is reported.
SDL_GameController* gPad = nullptr;
bool gStarted = false;
std::map<SDL_FingerID, int> gFingers;  // SDL's finger ids to the pointer ids of Input

std::optional<Key> KeyOf(SDL_Scancode code) {
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z)
        return static_cast<Key>(static_cast<int>(Key::A) + (code - SDL_SCANCODE_A));
    // SDL places 0 after 9, while Key has Num0 before Num1, so only 1 to 9 can be mapped by
    // offset: SDL_SCANCODE_3 is 2 past SDL_SCANCODE_1 and gives Num3. Zero gets its own case
    // below.
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9)
        return static_cast<Key>(static_cast<int>(Key::Num1) + (code - SDL_SCANCODE_1));
    if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDL_SCANCODE_F1));
    switch (code) {
        case SDL_SCANCODE_0:
            return Key::Num0;
        case SDL_SCANCODE_UP:
            return Key::Up;
        case SDL_SCANCODE_DOWN:
            return Key::Down;
        case SDL_SCANCODE_LEFT:
            return Key::Left;
        case SDL_SCANCODE_RIGHT:
            return Key::Right;
        case SDL_SCANCODE_SPACE:
            return Key::Space;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            return Key::Enter;
        case SDL_SCANCODE_ESCAPE:
            return Key::Escape;
        case SDL_SCANCODE_BACKSPACE:
            return Key::Backspace;
        case SDL_SCANCODE_TAB:
            return Key::Tab;
        case SDL_SCANCODE_DELETE:
            return Key::Delete;
        case SDL_SCANCODE_HOME:
            return Key::Home;
        case SDL_SCANCODE_END:
            return Key::End;
        case SDL_SCANCODE_LSHIFT:
            return Key::LeftShift;
        case SDL_SCANCODE_RSHIFT:
            return Key::RightShift;
        case SDL_SCANCODE_LCTRL:
            return Key::LeftControl;
        case SDL_SCANCODE_RCTRL:
            return Key::RightControl;
        case SDL_SCANCODE_AC_BACK:
            return Key::Back;
        default:
            return std::nullopt;
    }
}

// Gamepad buttons become ordinary keys, so code that reads arrows or Back also answers to the pad.
std::optional<Key> KeyOf(SDL_GameControllerButton button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return Key::Up;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return Key::Down;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return Key::Left;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return Key::Right;
        case SDL_CONTROLLER_BUTTON_B:
            return Key::Back;
        default:
            return std::nullopt;
    }
}

// Window coordinates to screen pixels: they differ on high-density displays.
Vec2 ToPixels(Uint32 windowId, int x, int y) {
    int w = 0, h = 0;
    if (SDL_Window* window = SDL_GetWindowFromID(windowId)) SDL_GetWindowSize(window, &w, &h);
    // In a window 800 units wide on a screen of 1600 pixels the factor is 2, so x = 100 becomes
    // 200. An unknown window leaves the size at 0, and the position passes through unscaled.
    const float sx = w > 0 ? static_cast<float>(Screen::Width()) / static_cast<float>(w) : 1.0f;
    const float sy = h > 0 ? static_cast<float>(Screen::Height()) / static_cast<float>(h) : 1.0f;
    return {static_cast<float>(x) * sx, static_cast<float>(y) * sy};
}

Vec2 FingerPixels(const SDL_TouchFingerEvent& e) {
    // SDL gives touch positions as fractions of the window, so 0.5 on a width of 1080 is pixel
    // 540.
    return {e.x * static_cast<float>(Screen::Width()), e.y * static_cast<float>(Screen::Height())};
}

int FingerPointer(SDL_FingerID finger) {
    if (const auto it = gFingers.find(finger); it != gFingers.end()) return it->second;
    // Takes the smallest id not in use, starting at 1 because 0 is the mouse. With 1 and 3 taken,
    // a new finger gets 2. The search ends because the table is finite.
    int id = 1;
    for (;; ++id)
        if (std::none_of(gFingers.begin(), gFingers.end(),
                         [id](const auto& f) { return f.second == id; }))
            break;
    gFingers[finger] = id;
    return id;
}

void OpenPad(int index, Input& in) {
    // With a pad already open this does nothing, so a pad found by Start and then announced again
    // by an event is not opened twice.
    if (gPad || !SDL_IsGameController(index)) return;
    gPad = SDL_GameControllerOpen(index);
    in.SetGamepadConnected(gPad != nullptr);
}

// Gamepads are looked for once a window runs (events fed by hand, as in tests, need none).
void Start(Input& in) {
    // Returning before gStarted is set means the next event tries again. Past this point the
    // search is not repeated, even if the subsystem fails to start; later pads arrive as device
    // events.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
    gStarted = true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) OpenPad(i, in);
}

float Axis(Sint16 v) {
    // The range is lopsided: -32768 / 32767 falls just below -1, hence the clamp.
    return std::clamp(static_cast<float>(v) / 32767.0f, -1.0f, 1.0f);
}

}  // namespace

void HandleEvent(const void* sdlEvent) {
    if (!sdlEvent || !Engine::HasCurrent()) return;
    const SDL_Event& e = *static_cast<const SDL_Event*>(sdlEvent);
    Input& in = Input::Current();
    if (!gStarted) Start(in);
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const bool down = e.type == SDL_KEYDOWN;
            // This stands before the repeat check so that holding Backspace keeps producing edits,
            // while the key state below sees only the first press.
            if (down && e.key.keysym.scancode == SDL_SCANCODE_BACKSPACE)
                in.AddTextEdit({TextEdit::Kind::Backspace, {}});  // repeats delete on
            if (e.key.repeat) break;
            if (const auto key = KeyOf(e.key.keysym.scancode)) {
                in.SetKey(*key, down);
                // Submit comes after the repeat check, so holding Enter submits once.
                if (down && *key == Key::Enter) in.AddTextEdit({TextEdit::Kind::Submit, {}});
            }
            break;
        }
        case SDL_TEXTINPUT:
            // The text is copied into the edit's own string, so it outlives the SDL event even if
            // Input queues the change.
            in.AddTextEdit({TextEdit::Kind::Insert, e.text.text});
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches also arrive as touch events; their mouse copies are dropped.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            if (e.type == SDL_MOUSEBUTTONDOWN)
                in.PressPointer(Input::kMouse, ToPixels(e.button.windowID, e.button.x, e.button.y));
            else
                in.ReleasePointer(Input::kMouse,
                                  ToPixels(e.button.windowID, e.button.x, e.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID)
                in.MovePointer(Input::kMouse, ToPixels(e.motion.windowID, e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEWHEEL:
            // A flipped wheel reports reversed values; negating them keeps positive as up.
            in.Scroll(static_cast<float>(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y
                                                                                     : e.wheel.y));
            break;
        case SDL_FINGERDOWN:
            in.PressPointer(FingerPointer(e.tfinger.fingerId), FingerPixels(e.tfinger));
            break;
        case SDL_FINGERMOTION:
            in.MovePointer(FingerPointer(e.tfinger.fingerId), FingerPixels(e.tfinger));
            break;
        case SDL_FINGERUP:
            // The id is looked up before the finger is erased. In the other order FingerPointer
            // would register the finger again, perhaps under another id, and the entry would
            // remain.
            in.ReleasePointer(FingerPointer(e.tfinger.fingerId), FingerPixels(e.tfinger));
            gFingers.erase(e.tfinger.fingerId);
            break;
        case SDL_CONTROLLERDEVICEADDED:
            OpenPad(e.cdevice.which, in);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            // On removal, which holds a joystick instance id, whereas on addition it is a device
            // index. The comparison therefore goes through the open pad's joystick, and the
            // removal of some other device is ignored.
            if (gPad &&
                SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(gPad)) == e.cdevice.which) {
                SDL_GameControllerClose(gPad);
                gPad = nullptr;
                in.SetGamepadConnected(false);
            }
            break;
        case SDL_CONTROLLERAXISMOTION:
            // Each event carries a single axis, so the other one is taken from the current stick
            // value.
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
                in.SetGamepadStick({Axis(e.caxis.value), in.GamepadStick().y});
            else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)  // SDL's y grows downwards
                in.SetGamepadStick({in.GamepadStick().x, -Axis(e.caxis.value)});
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (const auto key = KeyOf(static_cast<SDL_GameControllerButton>(e.cbutton.button)))
                in.SetKey(*key, e.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        // Releasing the whole range is harmless for keys that are not down, since Input ignores an
        // unchanged state; only held keys are marked as released.
        case SDL_WINDOWEVENT:
            // Keys released while the window was away would otherwise stay held.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                for (int k = 0; k < static_cast<int>(Key::Count); ++k)
                    in.SetKey(static_cast<Key>(k), false);
            break;
        default:
            break;
    }
}

bool RumbleGamepad(float lowMotor, float highMotor, int milliseconds) {
    if (!gPad) return false;
    // Scales 0..1 to SDL's 16-bit range, so 0.5 becomes 32767. Clamping comes first because
    // converting a float outside the target's range is undefined.
    const auto strength = [](float v) {
        return static_cast<Uint16>(std::clamp(v, 0.0f, 1.0f) * 65535.0f);
    };
    // A negative duration becomes 0 rather than wrapping to a huge unsigned one. SDL returns 0 on
    // success, so a pad that cannot rumble yields false, as having no pad does.
    return SDL_GameControllerRumble(gPad, strength(lowMotor), strength(highMotor),
                                    static_cast<Uint32>(std::max(0, milliseconds))) == 0;
}

}  // namespace engine::sdl
