/*
 * Plays one tween described by the component's fields and ties it to the component's life.
 * Enabling builds the tween or restarts the one it has, disabling puts it back at its start and
 * holds it, and destroying kills it. This depends on auto-kill being off, so that the handle stays
 * active after the tween finishes. Play builds the tween for the chosen kind through Make and then
 * applies the settings shared by all kinds.
 */
#include "engine/tween/tween_animation.h"

#include "engine/base/log.h"
#include "engine/reflect/component_registry.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/node.h"
#include "engine/tween/tweens.h"

namespace engine::tween {

ENGINE_REGISTER_COMPONENT(TweenAnimation)

void TweenAnimation::OnEnable() {
    // This also restarts a tween begun by a direct Play call, even when _playOnEnable is off.
    if (tween_.IsActive())
        tween_.Restart();
    else if (_playOnEnable)
        Play();
}

void TweenAnimation::OnDisable() {
    // Back to the start pose, held until the node shows again.
    tween_.Restart();
    // Has to come after Restart, which sets the tween playing again.
    tween_.Pause();
}

void TweenAnimation::OnDestroy() {
    tween_.Kill();
}

void TweenAnimation::Play() {
    // Stops the old tween first, so that two do not write to the same target. It is not completed,
    // so the target stays where it was and the new tween starts from there.
    tween_.Kill();
    Node& target = _target ? *_target : GetNode();
    tween_ = Make(target);
    // The link ends the tween with this component even when the target is another node. If Make
    // returned an empty handle, the whole chain does nothing.
    tween_.SetEase(_ease)
        .SetDelay(_delay)
        .SetLoops(_loops, _loopType)
        .SetRelative(_relative)
        .SetRealTime(_realTime)
        .SetAutoKill(false)
        .SetLink(*this);
}

Tween TweenAnimation::Make(Node& target) {
    // Clamped before the cast, since -1 would turn into a huge unsigned index.
    const std::size_t material = static_cast<std::size_t>(std::max(0, _material));
    // Called just by the material kinds, so a missing renderer is not logged for the others.
    auto renderer = [&]() -> MeshRenderer* {
        MeshRenderer* r = target.GetComponent<MeshRenderer>();
        if (!r)
            log::Error("TweenAnimation on '{}': {} needs a MeshRenderer on '{}'", GetNode().Path(),
                       EnumName(_kind), target.Path());
        return r;
    };
    const std::string property = _property.empty() && _kind == TweenKind::Color
                                     ? std::string(material_props::kBaseColor)
                                     : _property;
    switch (_kind) {
        case TweenKind::Move:
            return Move(target, _to, _duration);
        case TweenKind::LocalMove:
            return LocalMove(target, _to, _duration);
        case TweenKind::Rotate:
            return Rotate(target, _to, _duration, _rotateMode);
        case TweenKind::LocalRotate:
            return LocalRotate(target, _to, _duration, _rotateMode);
        case TweenKind::Scale:
            return Scale(target, _to, _duration);
        case TweenKind::PunchPosition:
            return PunchPosition(target, _to, _duration, _vibrato, _elasticity);
        case TweenKind::PunchRotation:
            return PunchRotation(target, _to, _duration, _vibrato, _elasticity);
        case TweenKind::PunchScale:
            return PunchScale(target, _to, _duration, _vibrato, _elasticity);
        case TweenKind::ShakePosition:
            // Shakes take the duration before the strength, the reverse of the punches; _to serves
            // as the strength here.
            return ShakePosition(target, _duration, _to, _vibrato, _randomness, _fadeOut);
        case TweenKind::ShakeRotation:
            return ShakeRotation(target, _duration, _to, _vibrato, _randomness, _fadeOut);
        case TweenKind::ShakeScale:
            return ShakeScale(target, _duration, _to, _vibrato, _randomness, _fadeOut);
        case TweenKind::Jump:
            // _value is the hop height here, but the target alpha or float for the material kinds.
            return Jump(target, _to, _value, _jumps, _duration);
        case TweenKind::Fade:
            if (MeshRenderer* r = renderer()) return Fade(*r, material, _value, _duration);
            break;
        case TweenKind::Color:
            if (MeshRenderer* r = renderer())
                return ChangeColor(*r, material, _color, _duration, property);
            break;
        case TweenKind::MaterialFloat:
            if (MeshRenderer* r = renderer())
                return MaterialFloat(*r, material, property, _value, _duration);
            break;
    }
    // The empty handle is never active, so the next enable with _playOnEnable set tries again.
    return {};
}

}  // namespace engine::tween
