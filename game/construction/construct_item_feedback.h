#pragma once
// How a building piece answers the player, beyond counting: each part that lands squashes the
// piece a little (once the part has flown in), and a completed piece flashes bright and fades
// back to its colours. Restored pieces (finished in an earlier run) do neither. It only moves
// the piece's mesh node and its colours, never the item's own node, which the final bounce
// scales.

#include "engine/reflect/fields.h"
#include "engine/scene/component.h"

namespace engine {
class MeshRenderer;
}

namespace game {

class ConstructItem;

class ConstructItemFeedback final : public engine::Component {
    ENGINE_COMPONENT(ConstructItemFeedback)
public:
    template <class F>
    static void Reflect(F& f) {
        f.Add("_item", &ConstructItemFeedback::_item);
        f.Add("_piece", &ConstructItemFeedback::_piece);
        f.Add("_squash", &ConstructItemFeedback::_squash, 0.12f);
        f.Add("_flashColor", &ConstructItemFeedback::_flashColor, engine::Color::White());
    }

    // The part's flight into the piece, after which it lands.
    static constexpr float kLandingDelay = 0.2f;
    static constexpr float kSquashTime = 0.3f;
    static constexpr float kFlashIn = 0.08f;
    static constexpr float kFlashOut = 0.45f;

protected:
    void OnCreate() override;
    void OnDisable() override;

private:
    void PartAdded(ConstructItem& item);
    void Completed(ConstructItem& item);

    ConstructItem* _item = nullptr;
    engine::MeshRenderer* _piece = nullptr;
    float _squash = 0.12f;
    engine::Color _flashColor = engine::Color::White();
    engine::Vec3 restScale_ = engine::Vec3::One();
};

}  // namespace game
