// Feeds arbitrary bytes to the scene loader as the text of a scene file, with every game
// component registered and the real content folder behind it, so prefab references, field
// tables and validation all run. Each input loads into a fresh scene of one engine. Besides
// crashes and sanitizer reports, it stops when a load fails without saying why.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/base/log.h"
#include "engine/reflect/scene_loader.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"
#include "engine/storage/storage.h"

namespace {

engine::Engine& SharedEngine() {
    static engine::Engine* shared = [] {
        engine::log::SetEnabled(false);
        engine::Storage::OpenInMemory();
        return new engine::Engine({BRICKHAUL_CONTENT_DIR, 1});
    }();
    return *shared;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Engine& shared = SharedEngine();
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto scene = std::make_unique<engine::Scene>(shared, "fuzz", -1);
    const std::string error = engine::LoadSceneText(*scene, text, "fuzz");
    (void)error;  // a refusal is the expected outcome of most inputs
    return 0;
}
