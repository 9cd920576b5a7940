/*
 * Reads a JSON input script into a list of timed events and gathers readable messages for what is
 * wrong with it. LoadInputScript fetches the text and hands it to ParseInputScript, which parses
 * it, has EventLines scan the same text for line numbers, and then checks the events one by one.
 * Faults inside events do not stop the check, so one run can report several. Success means that no
 * message was written; after a failure the output may hold only some of the events.
 */
#include "engine/input/input_script.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/base/value.h"

namespace engine {
namespace {

// The line on which each element of the top-level "events" array starts, found by scanning
// the text (the parsed tree keeps no positions).
std::vector<int> EventLines(const std::string& text) {
    // The text has already parsed as JSON, so brackets can simply be counted. eventsDepth is the
    // depth inside the array, negative outside it. In { "events": [ {}, {} ] } the first brace
    // makes depth 1, the array sets eventsDepth to 2, and each inner brace met at depth 2 records
    // a line.
    std::vector<int> lines;
    int line = 1, depth = 0, eventsDepth = -1;
    bool inString = false, expectElement = false;
    std::string lastString;
    std::string current;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\n') ++line;
        if (inString) {
            if (c == '\\') {
                // The escaped character is skipped so that \" does not end the string.
                ++i;
            } else if (c == '"') {
                inString = false;
                lastString = current;
            } else {
                current += c;
            }
            continue;
        }
        if (c == '"') {
            // An element that is itself a string is recorded here, since the quote never reaches
            // the test for other elements below.
            if (expectElement && depth == eventsDepth) {
                lines.push_back(line);
                expectElement = false;
            }
            inString = true;
            current.clear();
            continue;
        }
        if (std::isspace(static_cast<unsigned char>(c))) continue;
        // This runs before the bracket handling below, so an element's own opening brace is still
        // seen at the array's depth, and the bracket that opens the array is not taken for an
        // element. The test for ] keeps an empty array from yielding a line.
        if (expectElement && depth == eventsDepth && c != ']') {
            lines.push_back(line);
            expectElement = false;
        }
        if (c == '[' && depth == 1 && lastString == "events" && eventsDepth < 0) {
            eventsDepth = depth + 1;
            expectElement = true;
        } else if (c == ',' && depth == eventsDepth) {
            // Only commas at the array's own depth announce another element; those inside an event
            // are deeper.
            expectElement = true;
        }
        if (c == '{' || c == '[') ++depth;
        if (c == '}' || c == ']') {
            if (depth == eventsDepth) eventsDepth = -2;  // the array has ended
            --depth;
        }
    }
    return lines;
}

bool ReadStick(const Value& v, std::optional<Vec2>& stick) {
    // null is a valid value that leaves the stick empty, which is how a script gives control back
    // to the devices.
    if (v.IsNull()) {
        stick.reset();
        return true;
    }
    if (!v.IsArray() || v.AsArray().size() != 2) return false;
    const Value& x = v.AsArray()[0];
    const Value& y = v.AsArray()[1];
    if (!x.IsNumber() || !y.IsNumber() || std::fabs(x.AsNumber()) > 1 ||
        std::fabs(y.AsNumber()) > 1)
        return false;
    stick = Vec2{static_cast<float>(x.AsNumber()), static_cast<float>(y.AsNumber())};
    return true;
}

}  // namespace

bool ParseInputScript(const std::string& text, const std::string& origin, InputScript& out,
                      std::string& errors) {
    out = {origin, {}};
    errors.clear();
    const auto fail = [&](const std::string& message) {
        // Messages are joined by newlines, with none before the first.
        errors += (errors.empty() ? "" : "\n") + ("input script '" + origin + "': " + message);
    };
    Value root;
    std::string error;
    if (!ParseJson(text, root, error)) {
        fail(error);
        return false;
    }
    const Value* events = root.Find("events");
    if (!root.IsObject() || !events || !events->IsArray()) {
        fail("must be an object with a list of \"events\"");
        return false;
    }
    for (const auto& [member, value] : root.AsObject())
        if (member != "events") fail("unknown member \"" + member + "\" (expected events)");

    const std::vector<int> lines = EventLines(text);
    double previous = 0;
    for (std::size_t i = 0; i < events->AsArray().size(); ++i) {
        const Value& e = events->AsArray()[i];
        ScriptEvent event;
        event.line = i < lines.size() ? lines[i] : 0;
        const std::string where =
            "line " + std::to_string(event.line) + ", event " + std::to_string(i + 1) + ": ";
        if (!e.IsObject()) {
            fail(where + "must be an object");
            continue;
        }
        const Value* time = e.Find("time");
        if (!time || !time->IsNumber() || time->AsNumber() < 0 ||
            !std::isfinite(time->AsNumber())) {
            fail(where + "\"time\" must be a number of seconds, 0 or more");
            continue;
        }
        event.time = time->AsNumber();
        // An early event is reported but still checked further, so its other faults show up too.
        // Equal times are allowed.
        if (event.time < previous)
            fail(where + fmt::format("its time {:g} s comes before the previous event's {:g} s",
                                     event.time, previous));
        // Keeping the latest time so far means that with times 2, 1, 1.5 both later events are
        // reported against 2.
        previous = std::max(previous, event.time);

        // Counts action members, valid or not, so that an event with both "key" and "press"
        // reaches 2 and is refused below, as is one with none.
        int actions = 0;
        bool ok = true;
        for (const auto& [member, value] : e.AsObject()) {
            if (member == "time") continue;
            if (member == "joystick") {
                ++actions;
                event.kind = ScriptEvent::Kind::Joystick;
                if (!ReadStick(value, event.stick)) {
                    fail(where + "\"joystick\" must be [x, y] with both in [-1, 1], or null");
                    ok = false;
                }
            } else if (member == "press") {
                ++actions;
                event.kind = ScriptEvent::Kind::Press;
                if (!value.IsString() || value.AsString().empty()) {
                    fail(where + "\"press\" must name a widget");
                    ok = false;
                } else {
                    event.widget = value.AsString();
                }
            } else if (member == "key") {
                ++actions;
                event.kind = ScriptEvent::Kind::Key;
                const auto key = value.IsString() ? KeyFromName(value.AsString()) : std::nullopt;
                if (!key) {
                    fail(where +
                         "\"key\" must be a key name such as \"Escape\", \"W\" or \"Space\"");
                    ok = false;
                } else {
                    event.key = *key;
                }
            } else if (member == "hold") {
                if (!value.IsNumber() || value.AsNumber() < 0) {
                    fail(where + "\"hold\" must be a number of seconds, 0 or more");
                    ok = false;
                } else {
                    event.hold = value.AsNumber();
                }
            } else {
                fail(where + "unknown member \"" + member +
                     "\" (expected time, joystick, press, key, hold)");
                ok = false;
            }
        }
        if (actions != 1) {
            fail(where + "needs exactly one of \"joystick\", \"press\" or \"key\"");
            // Checked after the loop because "hold" may come before "key" in the object, when the
            // kind is not yet known.
            ok = false;
        } else if (e.Find("hold") && event.kind != ScriptEvent::Kind::Key) {
            fail(where + "\"hold\" belongs to key events");
            ok = false;
        }
        if (ok) out.events.push_back(std::move(event));
    }
    return errors.empty();
}

bool LoadInputScript(const std::string& file, InputScript& out, std::string& errors) {
    std::string text, error;
    if (!ReadTextFile(file, text, error)) {
        // On a read failure only errors is written; out keeps its earlier content.
        errors = "input script '" + file + "': " + error;
        return false;
    }
    return ParseInputScript(text, file, out, errors);
}

}  // namespace engine
