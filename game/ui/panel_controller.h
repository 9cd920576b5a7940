#pragma once
// A panel switched on and off as a whole through its canvas; the base of switchable panels
// (the task panel), which may do more when shown or hidden.

#include "engine/reflect/fields.h"
#include "engine/scene/component.h"

namespace engine {
class Canvas;
}

namespace game {

class PanelController : public engine::Component {
    ENGINE_COMPONENT(PanelController)
public:
    template <class F>
    static void Reflect(F& f) {
        f.Add("_selfCanvas", &PanelController::_selfCanvas);
    }

    virtual void EnablePanel();
    virtual void DisablePanel();

protected:
    engine::Canvas* _selfCanvas = nullptr;
};

}  // namespace game
