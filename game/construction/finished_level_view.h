#pragma once
// What stands at the end of a level's construction chain: whenever its object is shown, the
// camera turns to its view of the finished level (`_camera`, when given) and forgets the view
// once the blend is done. What the end starts (the win screen, an auction) is the variant's.

#include "engine/reflect/fields.h"
#include "engine/scene/component.h"

namespace engine {
class VirtualCamera;
}

namespace game {

class FinishedLevelView : public engine::Component {
public:
    // The variants' field table too: they add no fields of their own.
    template <class F>
    static void Reflect(F& f) {
        f.Add("_camera", &FinishedLevelView::_camera).Optional();
    }

protected:
    void OnEnable() override;

private:
    engine::VirtualCamera* _camera = nullptr;
};

}  // namespace game
