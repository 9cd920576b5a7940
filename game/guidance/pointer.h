#pragma once
// A keyed info pointer on the screen overlay (an image, texts, an animation) that can follow a
// world object on screen, such as the "Need more" hint over a construct item the player lacks
// parts for. Each part is optional behind its use flag; operations on a part not in use do
// nothing. Every operation but Hide and Disable returns the pointer, so calls chain:
//   pointer.FollowByScreen(item, camera, kForever).SetImage(icon, true).Show(kForever);
// Following moves the pointer every _updateInterval for `delay` seconds (kForever: until
// stopped); Show and Enable hide or disable it again after their delay.

#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/math.h"
#include "engine/reflect/check_report.h"
#include "engine/reflect/fields.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "game/core/enums.h"
#include "game/core/icontentable.h"

namespace engine {
class Animator;
class Camera;
class CanvasGroup;
class Image;
class Node;
class Text;
class UiRect;
}  // namespace engine

namespace game {

struct PointerTextBucket final : IContentable<PointerTextEnum> {
    static constexpr std::string_view kRecordName = "PointerTextBucket";

    PointerTextEnum _key = PointerTextEnum::None;
    engine::Text* _text = nullptr;

    PointerTextEnum Key() const override { return _key; }

    template <class F>
    static void Reflect(F& f) {
        f.Add("_key", &PointerTextBucket::_key, PointerTextEnum::None);
        f.Add("_text", &PointerTextBucket::_text);
    }
};

class Pointer final : public engine::Component, public IContentable<PointerEnum> {
    ENGINE_COMPONENT(Pointer)
public:
    static constexpr float kForever = std::numeric_limits<float>::infinity();

    template <class F>
    static void Reflect(F& f) {
        f.Add("_key", &Pointer::_key, PointerEnum::Default);
        f.Add("_useTransformComponent", &Pointer::_useTransformComponent, false);
        f.Add("_transform", &Pointer::_transform).Optional();
        f.Add("_useCanvasGroupComponent", &Pointer::_useCanvasGroupComponent, false);
        f.Add("_canvasGroup", &Pointer::_canvasGroup).Optional();
        f.Add("_useTextsComponent", &Pointer::_useTextsComponent, false);
        f.Add("_pointerTexts", &Pointer::_pointerTexts).Optional();
        f.Add("_useOffsetComponent", &Pointer::_useOffsetComponent, false);
        f.Add("_offset", &Pointer::_offset, engine::Vec3{});
        f.Add("_useAnimatorComponent", &Pointer::_useAnimatorComponent, false);
        f.Add("_animator", &Pointer::_animator).Optional();
        f.Add("_useImageComponent", &Pointer::_useImageComponent, false);
        f.Add("_image", &Pointer::_image).Optional();
        f.Add("_updatePositions", &Pointer::_updatePositions, true);
        f.Add("_updateInterval", &Pointer::_updateInterval, 0.01f);
        f.Check(&Pointer::CheckParts);
    }

    PointerEnum Key() const override { return _key; }

    Pointer& Show(float delay);
    void Hide();
    Pointer& Enable(float delay);
    void Disable();
    Pointer& StopUpdatePositions();
    Pointer& SetImage(const std::string& sprite, bool setNativeSize);
    Pointer& SetPositionAtScreen(const engine::Camera& camera, engine::Vec3 position);
    Pointer& FollowOnCanvas(engine::Node& target, float delay);
    Pointer& FollowByScreen(engine::Node& target, const engine::Camera& camera, float delay);
    Pointer& SetOffset(engine::Vec3 offset);
    Pointer& SetText(PointerTextEnum type, std::string_view text);
    Pointer& PlayAnimation(std::string_view state);
    Pointer& SetAnimTrigger(std::string_view trigger);

    bool IsShown() const;
    bool IsFollowing() const { return static_cast<bool>(_followTarget); }
    const engine::Node* FollowTarget() const { return _followTarget.Get(); }

protected:
    void OnLateUpdate() override;

private:
    void CheckParts(engine::CheckReport& report) const;
    void CancelShowTimer();
    void MoveToTarget();

    PointerEnum _key = PointerEnum::Default;
    bool _useTransformComponent = false;
    engine::UiRect* _transform = nullptr;
    bool _useCanvasGroupComponent = false;
    engine::CanvasGroup* _canvasGroup = nullptr;
    bool _useTextsComponent = false;
    std::vector<PointerTextBucket> _pointerTexts;
    bool _useOffsetComponent = false;
    engine::Vec3 _offset{};
    bool _useAnimatorComponent = false;
    engine::Animator* _animator = nullptr;
    bool _useImageComponent = false;
    engine::Image* _image = nullptr;
    bool _updatePositions = true;
    float _updateInterval = 0.01f;

    // The follow in progress: what, through which camera (none: on the canvas itself), for how
    // much longer, and the time to the next move.
    engine::Weak<engine::Node> _followTarget;
    engine::Weak<engine::Camera> _followCamera;
    bool _followByScreen = false;
    float _followLeft = 0;
    float _followWait = 0;
    engine::InvokeHandle _showTimer{};
    bool _showTimerRunning = false;
};

}  // namespace game
