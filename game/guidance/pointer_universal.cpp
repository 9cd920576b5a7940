/*
 * Finds the scene's pointer registry and looks up pointers in it by key. The current registry is
 * cached weakly, set by OnEnable or by a scene search in Instance.
 */
#include "game/guidance/pointer_universal.h"

#include "engine/base/log.h"
#include "engine/reflect/component_registry.h"
#include "engine/reflect/enum_traits.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"
#include "game/core/list_extention.h"
#include "game/guidance/pointer.h"

namespace game {
namespace {

// The weak reference empties when the registry is destroyed, which makes the next Instance call
// search again.
engine::Weak<PointerUniversal>& Current() {
    static engine::Weak<PointerUniversal> current;
    return current;
}

}  // namespace

ENGINE_REGISTER_COMPONENT(PointerUniversal)

PointerUniversal* PointerUniversal::Instance() {
    if (!Current())
        Current() = engine::Engine::Current().ActiveScene().FindObjectOfType<PointerUniversal>();
    return Current().Get();
}

void PointerUniversal::OnEnable() {
    Current() = this;
}

Pointer* PointerUniversal::GetPointer(PointerEnum type) {
    Pointer* pointer = ListExtention::Get(_pointers, type);
    const auto index = static_cast<std::size_t>(type);
    // The bound is tested before indexing; a missing key beyond the array returns null without a
    // log.
    if (!pointer && index < std::size(_reportedMissing) && !_reportedMissing[index]) {
        _reportedMissing[index] = true;
        engine::log::Error("PointerUniversal on '{}': no pointer with key {}", GetNode().Name(),
                           engine::EnumName(type));
    }
    return pointer;
}

}  // namespace game
