#pragma once
// Test helpers that watch what the game sends: every broadcast on the bus, with its arguments
// as the event trace shows them, and every log line.

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/value.h"
#include "engine/events/event_bus.h"

namespace game_tests {

struct Broadcast {
    std::string name;
    engine::Value::Array args;
};

class EventRecorder {
public:
    EventRecorder() {
        engine::EventBus::Instance().SetTracer(
            [this](std::string_view name, const engine::Value::Array& args) {
                events_.push_back({std::string(name), args});
            });
    }
    ~EventRecorder() { engine::EventBus::Instance().SetTracer({}); }
    EventRecorder(const EventRecorder&) = delete;
    EventRecorder& operator=(const EventRecorder&) = delete;

    const std::vector<Broadcast>& Events() const { return events_; }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const Broadcast& b : events_) names.push_back(b.name);
        return names;
    }
    int Count(std::string_view name) const {
        return static_cast<int>(std::count_if(events_.begin(), events_.end(),
                                              [&](const Broadcast& b) { return b.name == name; }));
    }
    // The arguments of the last broadcast of `name`; empty when none was sent.
    engine::Value::Array LastArgs(std::string_view name) const {
        for (auto it = events_.rbegin(); it != events_.rend(); ++it)
            if (it->name == name) return it->args;
        return {};
    }
    void Clear() { events_.clear(); }

private:
    std::vector<Broadcast> events_;
};

// Every log line at any level, even while output is off. Replaces the test world's error
// collection for its lifetime.
class LogRecorder {
public:
    LogRecorder() { engine::log::SetObserver(&LogRecorder::Observe, this); }
    ~LogRecorder() { engine::log::SetObserver(nullptr, nullptr); }
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;

    struct Line {
        engine::log::Level level;
        std::string text;
    };
    const std::vector<Line>& Lines() const { return lines_; }
    int Count(std::string_view text) const {
        return static_cast<int>(std::count_if(lines_.begin(), lines_.end(),
                                              [&](const Line& l) { return l.text == text; }));
    }
    bool Contains(std::string_view piece) const {
        return std::any_of(lines_.begin(), lines_.end(),
                           [&](const Line& l) { return l.text.find(piece) != std::string::npos; });
    }
    void Clear() { lines_.clear(); }

private:
    static void Observe(engine::log::Level level, std::string_view line, void* self) {
        static_cast<LogRecorder*>(self)->lines_.push_back({level, std::string(line)});
    }
    std::vector<Line> lines_;
};

}  // namespace game_tests
