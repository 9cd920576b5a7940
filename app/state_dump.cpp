#include "app/state_dump.h"

#include <fstream>

#include "app/bots_state.h"
#include "engine/base/value.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/time.h"
#include "engine/scene/scene.h"
#include "engine/storage/storage.h"

namespace app {

std::string WriteStateDump(const std::string& path) {
    using engine::Value;
    Value state = Value::MakeObject();
    state.Set("scene", engine::Engine::Current().ActiveScene().Name());
    state.Set("frame", static_cast<double>(engine::Time::FrameCount()));
    state.Set("gameTime", engine::Time::GameTime());
    state.Set("bots", DescribeBots(engine::Engine::Current().ActiveScene()));
    Value prefs = Value::MakeObject();
    engine::Storage::Prefs().ForEach([&](const std::string& key, const engine::PrefValue& value) {
        if (const int* i = std::get_if<int>(&value))
            prefs.Set(key, *i);
        else
            prefs.Set(key, std::get<std::string>(value));
    });
    state.Set("prefs", std::move(prefs));
    Value saves = Value::MakeObject();
    engine::Storage::Saves().ForEach(
        [&](const std::string& id, const Value& value) { saves.Set(id, value); });
    state.Set("saves", std::move(saves));

    std::ofstream out(path, std::ios::trunc);
    if (!out) return "cannot write the state dump '" + path + "'";
    out << engine::ToJson(state, 2) << '\n';
    return out ? std::string{} : "writing the state dump '" + path + "' failed";
}

}  // namespace app
