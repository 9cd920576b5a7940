/*
 * Gathers the state of a run into one JSON object in memory and writes it out at the end. The
 * small helpers each return a value that WriteStateDump puts under its own key, and a default-made
 * Value stands for null where the thing described does not exist. All of it is read on the spot
 * from the engine, the scenes and the store, so the dump shows the moment of the call.
 */
#include "app/state_dump.h"

#include <fstream>

#include "app/bots_state.h"
#include "app/ui_state.h"
#include "engine/base/value.h"
#include "engine/render/camera.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/time.h"
#include "engine/scene/scene.h"
#include "engine/storage/storage.h"
#include "game/core/data_controller.h"
#include "game/core/level_controller.h"
#include "game/core/level_loader.h"
#include "game/player/parts_check.h"
#include "game/player/player_collection_controller.h"
#include "game/ui/save_notice.h"

namespace app {

namespace {
// The active scene is asked first, so an object there wins over one of the same type in the
// persistent scene; null when neither has one.
template <class T>
T* FindInScenes() {
    engine::Engine& engine = engine::Engine::Current();
    if (T* found = engine.ActiveScene().FindObjectOfType<T>()) return found;
    return engine.PersistentScene().FindObjectOfType<T>();
}

// Where the player stands (the height too), or null when there is no player.
engine::Value PlayerState() {
    const auto* player = FindInScenes<game::PlayerCollectionController>();
    if (!player) return {};
    const engine::Vec3 at = player->GetNode().Position();
    engine::Value position = engine::Value::MakeArray();
    for (const float v : {at.x, at.y, at.z}) position.Push(v);
    engine::Value state = engine::Value::MakeObject();
    state.Set("position", std::move(position));
    // Where the main camera shows the builder's feet: [x, y] in pixels, y down.
    if (const engine::Camera* camera = engine::Camera::Main()) {
        // Uses the same position as above, so both entries describe one point; without a main
        // camera the "screen" key is left out.
        const engine::Vec3 seen = camera->WorldToScreenPoint(at);
        engine::Value screen = engine::Value::MakeArray();
        screen.Push(seen.x);
        screen.Push(seen.y);
        state.Set("screen", std::move(screen));
    }
    return state;
}

// The stage being played and which of its sub-levels is shown, or null outside a level scene.
engine::Value StageState() {
    const auto* loader = FindInScenes<game::LevelLoader>();
    if (!loader) return {};
    engine::Value state = engine::Value::MakeObject();
    // The index comes from the stored data, not from the loader, so it is written even while no
    // level is loaded; name and sub-level are null then.
    state.Set("index", game::DataController::Stage());
    const game::LevelController* stage = loader->GetCurrentLevel();
    state.Set("name", stage ? engine::Value(stage->GetNode().Name()) : engine::Value());
    state.Set("subLevel", stage ? engine::Value(stage->ShownSubLevel()) : engine::Value());
    return state;
}
}  // namespace

Result WriteStateDump(const std::string& path) {
    using engine::Value;
    Value state = Value::MakeObject();
    state.Set("scene", engine::Engine::Current().ActiveScene().Name());
    // A double holds whole numbers exactly up to 2^53, far more frames than a run can reach.
    state.Set("frame", static_cast<double>(engine::Time::FrameCount()));
    state.Set("gameTime", engine::Time::GameTime());
    state.Set("player", PlayerState());
    state.Set("stage", StageState());
    state.Set("bots", DescribeBots(engine::Engine::Current().ActiveScene()));
    const auto* notice = FindInScenes<game::SaveNotice>();
    // A scene without the notice gives false, so the key is present either way.
    state.Set("saveNoticeShown", notice && notice->IsShown());
    state.Set("ui", DescribeUi());
    // Unlike player and stage, this key is missing altogether, not null, when the service is not
    // there.
    if (const auto* check = engine::Engine::Current().FindService<game::PartsCheck>()) {
        Value parts = Value::MakeObject();
        parts.Set("checks", static_cast<double>(check->Checks()));
        parts.Set("faults", static_cast<double>(check->Faults()));
        parts.Set("inPlay", check->InPlay());
        state.Set("partsCheck", std::move(parts));
    }
    Value prefs = Value::MakeObject();
    engine::Storage::Prefs().ForEach([&](const std::string& key, const engine::PrefValue& value) {
        // A preference is taken to be an int or a string; with a further alternative in the
        // variant, std::get would throw here.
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

    // Opened only when the state is complete; truncating replaces an earlier dump at the same
    // path.
    std::ofstream out(path, std::ios::trunc);
    if (!out) return Result::Error("cannot write the state dump '" + path + "'");
    out << engine::ToJson(state, 2) << '\n';
    if (!out) return Result::Error("writing the state dump '" + path + "' failed");
    return {};
}

}  // namespace app
