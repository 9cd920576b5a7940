/*
 * Puts the shared Resources pointer over a scene node, with an icon and a two-line text for one
 * kind of part, and takes it down again. Neither call keeps any state here: both look the pointer
 * up afresh and do nothing without it.
 */
#include "game/guidance/resources_hint.h"

#include <string>

#include "engine/localisation/localisation.h"
#include "engine/render/camera.h"
#include "game/guidance/pointer.h"
#include "game/guidance/pointer_universal.h"
#include "game/player/parts_pool_controller.h"

namespace game {

void ResourcesHint::Show(engine::Node& item, PartType type) {
    PointerUniversal* pointers = PointerUniversal::Instance();
    const engine::Camera* camera = engine::Camera::Main();
    Pointer* pointer = pointers ? pointers->GetPointer(PointerEnum::Resources) : nullptr;
    if (!pointer || !camera) return;
    // A missing pool controller does not stop the hint: it still follows the item, only without
    // the kind's icon and name.
    const PartsPoolController* pools = PartsPoolController::Instance();
    const std::string icon = pools ? pools->GetIcon(type) : std::string{};
    const std::string name = pools ? pools->GetName(type) : std::string{};
    pointer->FollowByScreen(item, *camera, Pointer::kForever)
        .SetImage(icon, true)
        .SetText(PointerTextEnum::Main, engine::Translate("Need more") + "\n" + name)
        .Show(Pointer::kForever);
}

void ResourcesHint::Hide() {
    PointerUniversal* pointers = PointerUniversal::Instance();
    if (Pointer* pointer = pointers ? pointers->GetPointer(PointerEnum::Resources) : nullptr)
        pointer->Hide();
}

}  // namespace game
