/*
 * Hooks a tracer into the global event bus that writes each broadcast to the file, stamped with
 * frame and game time.
 */
#include "app/event_trace.h"

#include "engine/events/event_bus.h"
#include "engine/runtime/time.h"

namespace app {

bool EventTrace::Open(const std::string& path) {
    out_.open(path, std::ios::trunc);
    if (!out_) return false;
    engine::EventBus::Instance().SetTracer(
        [this](std::string_view name, const engine::Value::Array& args) {
            engine::Value line = engine::Value::MakeObject();
            line.Set("frame", static_cast<double>(engine::Time::FrameCount()));
            line.Set("time", engine::Time::GameTime());
            line.Set("name", std::string(name));
            line.Set("args", engine::Value(args));
            out_ << engine::ToJson(line) << '\n';
        });
    return true;
}

EventTrace::~EventTrace() {
    // The tracer captures this, so it must be removed before out_ is destroyed. If opening failed,
    // none was installed here.
    if (out_.is_open()) engine::EventBus::Instance().SetTracer({});
}

}  // namespace app
