#pragma once
// The SDL side of input, for the platform layer; no SDL type shows here.

namespace engine::sdl {

// Passes one polled SDL event (a `const SDL_Event*`) to the current engine's input: keys,
// typed text, mouse, touch and the first gamepad. The first call also opens SDL's gamepad
// support, so connected gamepads are found without further set-up.
void HandleEvent(const void* sdlEvent);

// Rumbles the gamepad in use; false when there is none or it cannot rumble.
bool RumbleGamepad(float lowMotor, float highMotor, int milliseconds);

}  // namespace engine::sdl
