/*
 * Plays an endless press animation on a finger and a text while the hint is shown. The sequence is
 * built once at creation and left paused; the start message shows the canvas and restarts it, the
 * end message hides the canvas and pauses it. Destruction removes both listeners and kills the
 * sequence.
 */
#include "game/guidance/mechanics_tutorial_canvas.h"

#include "engine/events/event_bus.h"
#include "engine/reflect/component_registry.h"
#include "engine/scene/node.h"
#include "engine/tween/tweens.h"
#include "game/channel/sdk_manager.h"
#include "game/core/messages_keys.h"

namespace game {

ENGINE_REGISTER_COMPONENT(MechanicsTutorialCanvas)

void MechanicsTutorialCanvas::OnCreate() {
    namespace tw = engine::tween;
    _selfCanvas->SetActive(false);
    const engine::Vec3 pressed{kPressScale, kPressScale, 1};
    const engine::Vec3 rest{1, 1, 1};
    _scaleSeq = tw::NewSequence();
    // Join runs beside the tween appended before it, so both nodes shrink from 0 to 0.5 s, hold
    // until 1 s and grow back by 1.5 s, when the loop begins again.
    _scaleSeq.Append(tw::Scale(*_fingerTransform, pressed, kStepSeconds))
        .Join(tw::Scale(*_textTransform, pressed, kStepSeconds))
        .AppendInterval(kStepSeconds)
        .Append(tw::Scale(*_fingerTransform, rest, kStepSeconds))
        .Join(tw::Scale(*_textTransform, rest, kStepSeconds))
        .SetLoops(-1)
        .SetAutoKill(false);
    _scaleSeq.Pause();
    auto& bus = engine::EventBus::Instance();
    bus.AddListener(MessagesKeys::START_MECHANIC_TUTORIAL, this,
                    &MechanicsTutorialCanvas::StartTutorial);
    bus.AddListener(MessagesKeys::END_MECHANIC_TUTORIAL, this,
                    &MechanicsTutorialCanvas::EndTutorial);
}

void MechanicsTutorialCanvas::OnDestroy() {
    auto& bus = engine::EventBus::Instance();
    bus.RemoveListener(MessagesKeys::START_MECHANIC_TUTORIAL, this,
                       &MechanicsTutorialCanvas::StartTutorial);
    bus.RemoveListener(MessagesKeys::END_MECHANIC_TUTORIAL, this,
                       &MechanicsTutorialCanvas::EndTutorial);
    // The sequence loops without end and drives nodes held by this component, so it has to be
    // killed here.
    _scaleSeq.Kill();
}

bool MechanicsTutorialCanvas::IsShown() const {
    return _selfCanvas->ActiveSelf();
}

void MechanicsTutorialCanvas::StartTutorial() {
    _selfCanvas->SetActive(true);
    SDKManager::Instance().ShowBigNative();
    _scaleSeq.Restart();
}

void MechanicsTutorialCanvas::EndTutorial() {
    _selfCanvas->SetActive(false);
    SDKManager::Instance().HideBigNative();
    // Pausing freezes the scales anywhere between 0.8 and 1, hence the reset by hand below.
    _scaleSeq.Pause();
    _fingerTransform->SetLocalScale({1, 1, 1});
    _textTransform->SetLocalScale({1, 1, 1});
}

}  // namespace game
