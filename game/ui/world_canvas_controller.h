#pragma once
// The pool of floating currency labels of a scene: `amount` idle labels made from the template
// when it starts, more when none is idle. One controller serves the scene; a later one removes
// itself.

#include "engine/base/math.h"
#include "engine/reflect/fields.h"
#include "engine/reflect/prefab.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "game/economy/template_pool.h"

namespace game {

class WorldCurrencyCanvas;

class WorldCanvasController final : public TemplatePool<WorldCurrencyCanvas> {
    ENGINE_COMPONENT(WorldCanvasController)
public:
    static WorldCanvasController* Instance();

    // Shows a label reading "+value$" at a world position.
    void LaunchCanvas(engine::Vec3 position, int value);
    void ReturnToPool(WorldCurrencyCanvas& label);

protected:
    void OnCreate() override;
    void OnStart() override;
};

}  // namespace game
