#pragma once
// The pool of floating currency labels of a scene: `amount` idle labels made from the template
// when it starts, more when none is idle. One controller serves the scene; a later one removes
// itself.

#include "engine/base/math.h"
#include "engine/reflect/fields.h"
#include "engine/reflect/prefab.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "game/economy/ring_queue.h"

namespace game {

class WorldCurrencyCanvas;

class WorldCanvasController final : public engine::Component {
    ENGINE_COMPONENT(WorldCanvasController)
public:
    template <class F>
    static void Reflect(F& f) {
        f.Add("amount", &WorldCanvasController::amount, 0);
        f.Add("template", &WorldCanvasController::_template);
        f.Add("parent", &WorldCanvasController::parent).Optional();
        f.Check(&WorldCanvasController::CheckTemplate);
    }

    static WorldCanvasController* Instance();

    // Shows a label reading "+value$" at a world position.
    void LaunchCanvas(engine::Vec3 position, int value);
    void ReturnToPool(WorldCurrencyCanvas& label);
    std::size_t IdleCount() const { return pool.Size(); }

protected:
    // The pool has a template, and the template is a label.
    void CheckTemplate(engine::CheckReport& report) const;
    void OnCreate() override;
    void OnStart() override;

private:
    WorldCurrencyCanvas* MakeOne();
    engine::Node& Parent() { return parent ? *parent : GetNode(); }

    int amount = 0;
    engine::PrefabRef _template;
    engine::Node* parent = nullptr;
    RingQueue<engine::Weak<WorldCurrencyCanvas>> pool;
    engine::Vec3 _templateScale = engine::Vec3::One();
    bool _scaleKnown = false;
};

}  // namespace game
