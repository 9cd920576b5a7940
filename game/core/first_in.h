#pragma once
// The login scene's gate. When created it sets the channel bridge's six account callbacks;
// half a second of game time after it starts it asks the SDK facade to log in, unless a user is
// logged in already. A successful login loads the scene of build index 1 (the loader scene).
//
// The callbacks hold no reference to this component: the login callback stays in force for the
// rest of the run. Failures are only logged; the game stays here until a login succeeds.

#include "engine/reflect/fields.h"
#include "engine/runtime/routine.h"
#include "engine/scene/component.h"

namespace game {

class FirstIn final : public engine::Component {
    ENGINE_COMPONENT(FirstIn)
public:
    static constexpr float kLoginDelaySeconds = 0.5f;
    static constexpr int kNextSceneIndex = 1;

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    engine::Routine LoginAfterDelay();
};

}  // namespace game
