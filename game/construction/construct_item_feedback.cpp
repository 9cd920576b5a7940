/*
 * Turns two signals of the item into tweens on the piece's mesh node and materials. Each part
 * short of the last gives a delayed scale punch, and completion gives a colour sequence per
 * material. Punches start from the scale read at creation, which disabling also restores.
 */
#include "game/construction/construct_item_feedback.h"

#include "engine/reflect/component_registry.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/node.h"
#include "engine/tween/tweens.h"
#include "game/construction/construct_item.h"

namespace game {

ENGINE_REGISTER_COMPONENT(ConstructItemFeedback)

namespace tw = engine::tween;

void ConstructItemFeedback::OnCreate() {
    restScale_ = _piece->GetNode().LocalScale();
    _item->OnAddPart.Add(this, &ConstructItemFeedback::PartAdded);
    _item->OnCompleteWithRef.Add(this, &ConstructItemFeedback::Completed);
}

void ConstructItemFeedback::OnDisable() {
    // A piece hidden mid-squash comes back at its size. (A flash runs on: killing the
    // material's tweens would also stop its reveal.)
    engine::Node& piece = _piece->GetNode();
    tw::Kill(piece);
    piece.SetLocalScale(restScale_);
}

void ConstructItemFeedback::PartAdded(ConstructItem& item) {
    if (item.IsFull()) return;  // the flash and the final bounce say it
    engine::Node& piece = _piece->GetNode();
    // A part may land while the last squash still runs; without the reset the new punch would
    // start from a distorted size.
    tw::Kill(piece);
    piece.SetLocalScale(restScale_);
    // With _squash 0.12 the punch is -12% in height and +6% in width and depth, relative to the
    // rest scale.
    const engine::Vec3 squash{_squash * 0.5f, -_squash, _squash * 0.5f};
    tw::PunchScale(piece,
                   {restScale_.x * squash.x, restScale_.y * squash.y, restScale_.z * squash.z},
                   kSquashTime, 4, 0.5f)
        .SetDelay(kLandingDelay);
}

void ConstructItemFeedback::Completed(ConstructItem&) {
    for (std::size_t i = 0; i < _piece->MaterialCount(); ++i) {
        const engine::Color rest = _piece->GetMaterial(i).BaseColor();
        engine::Color bright = _flashColor;
        // Keeping the material's own alpha makes the flash change colour but not transparency.
        bright.a = rest.a;
        tw::NewSequence()
            .Append(tw::ChangeColor(*_piece, i, bright, kFlashIn))
            .Append(tw::ChangeColor(*_piece, i, rest, kFlashOut));
    }
}

}  // namespace game
