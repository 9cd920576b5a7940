#pragma once
// A bot's animation switches: "IsActive" while it works, "IsRun" while it walks, "HaveCargo"
// while its stack holds parts. The flags are kept here so they read the same with or without a
// state machine; the state machine, when set, receives every change.

#include "engine/reflect/fields.h"
#include "engine/scene/component.h"

namespace engine {
class Animator;
}

namespace game {

class BotAnimationController final : public engine::Component {
    ENGINE_COMPONENT(BotAnimationController)
public:
    static constexpr std::string_view kIsActive = "IsActive";
    static constexpr std::string_view kIsRun = "IsRun";
    static constexpr std::string_view kHaveCargo = "HaveCargo";

    template <class F>
    static void Reflect(F& f) {
        f.Add("_animator", &BotAnimationController::_animator).Optional();
    }

    void SetIsActive(bool value);
    // "IsRun" is sent only on a change.
    void Run();
    void Idle();
    void SetHaveCargo(bool value);
    // No cargo, idle, not active.
    void ResetAnimation();

    bool IsRunning() const { return _isRunning; }
    bool IsActive() const { return isActive_; }
    bool HaveCargo() const { return haveCargo_; }

protected:
    void OnCreate() override;

private:
    void Send(std::string_view parameter, bool value);

    engine::Animator* _animator = nullptr;
    bool _isRunning = false;
    bool isActive_ = false;
    bool haveCargo_ = false;
};

}  // namespace game
