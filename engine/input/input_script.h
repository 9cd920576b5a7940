#pragma once
// A replayable input script: timed joystick values, button presses by widget name and key taps,
// for reproducible runs (--input-script FILE). Times are seconds of game time, in order:
//   { "events": [
//       { "time": 0.5, "joystick": [0, 1] },           // imposed on every joystick
//       { "time": 2.0, "press": "HUD/Shop/BuyButton" }, // a name or a path, as a tap would
//       { "time": 2.5, "key": "Escape" },              // a tap; "hold": 1.5 keeps it down
//       { "time": 4.0, "joystick": null } ] }          // back to the devices

#include <optional>
#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/input/keys.h"

namespace engine {

struct ScriptEvent {
    enum class Kind { Joystick, Press, Key };
    Kind kind = Kind::Joystick;
    double time = 0;
    int line = 0;                   // where it starts in the file
    std::optional<Vec2> stick;      // Joystick: none hands the stick back to the devices
    std::string widget;             // Press
    engine::Key key = Key::Escape;  // Key
    double hold = 0;                // Key: seconds held; 0 is one frame
};

struct InputScript {
    std::string origin;  // the file, for messages
    std::vector<ScriptEvent> events;
};

// Reads a script; false with every fault named by line and event when it is wrong.
bool ParseInputScript(const std::string& text, const std::string& origin, InputScript& out,
                      std::string& errors);
bool LoadInputScript(const std::string& file, InputScript& out, std::string& errors);

}  // namespace engine
