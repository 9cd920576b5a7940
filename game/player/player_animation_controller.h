#pragma once
// The character's animation switches: "IsRun" follows the stick, "HaveCargo" the stack being
// non-empty, "HaveCart" the cart. The flags are kept here, so they read the same with or
// without an animation state machine; the state machine, when set, receives every change.

#include "engine/reflect/fields.h"
#include "engine/scene/component.h"

namespace engine {
class Animator;
}

namespace game {

class PlayerAnimationController final : public engine::Component {
    ENGINE_COMPONENT(PlayerAnimationController)
public:
    static constexpr std::string_view kIsRun = "IsRun";
    static constexpr std::string_view kHaveCargo = "HaveCargo";
    static constexpr std::string_view kHaveCart = "HaveCart";

    template <class F>
    static void Reflect(F& f) {
        f.Add("_animator", &PlayerAnimationController::_animator).Optional();
    }

    // Set "IsRun" only on a change.
    void Run();
    void Idle();
    void SetHaveCargo(bool value);
    bool GetHaveCargo() const { return haveCargo_; }
    void SetHaveCart(bool value);
    bool GetHaveCart() const { return haveCart_; }
    bool IsRunning() const { return _isRunning; }

    // CLOSE_CURRENT_LEVEL: no cargo, idle, "HaveCart" from the saved cart state.
    void ResetAnimation(int level);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Send(std::string_view parameter, bool value);

    engine::Animator* _animator = nullptr;
    bool _isRunning = false;
    bool haveCargo_ = false;
    bool haveCart_ = false;
};

}  // namespace game
